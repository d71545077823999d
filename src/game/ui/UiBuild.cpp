/*
 * Builds interface nodes in layers: AddRect makes and places a node, AddImage and AddText put a
 * graphic on it, and AddButton stacks a button, sound, effect and label on an image. The parent
 * takes ownership of each new node, so the pointers handed back are non-owning. ClickClip supplies
 * the sound for AddButton, while PopIn works on a panel that already exists.
 */
#include "game/ui/UiBuild.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "engine/assets/Resources.h"
#include "engine/sound/AudioSource.h"
#include "game/ui/ButtonEffect.h"

namespace gameui {

using namespace engine;

Node* AddRect(Node* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 pos) {
  auto n = Node::Create(std::move(name));
  // The middle pivot is what makes pos place the centre of the rectangle, not a corner.
  n->AddComponent<ui::RectTransform>()->SetAnchored(anchor, {0.5f, 0.5f}, size, pos);
  return parent->AddChild(std::move(n));
}

Node* AddStretched(Node* parent, std::string name) {
  auto n = Node::Create(std::move(name));
  n->AddComponent<ui::RectTransform>()->Stretch();
  return parent->AddChild(std::move(n));
}

ui::Image* AddImage(Node* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 pos,
                    std::shared_ptr<const render::Sprite> sprite, Color color) {
  auto* img = AddRect(parent, std::move(name), anchor, size, pos)->AddComponent<ui::Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  img->raycastTarget = false;
  return img;
}

ui::Text* AddText(Node* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 pos, std::string text, float em,
                  Color color) {
  auto* t = AddRect(parent, std::move(name), anchor, size, pos)->AddComponent<ui::Text>();
  t->text = std::move(text);
  t->style.size = em;
  t->style.halign = render::HAlign::Center;
  t->style.valign = render::VAlign::Middle;
  t->style.wrap = true;
  t->bold = true;
  t->color = color;
  // The outline grows with the text: 6 % of the em, so a 56 unit label gets about 3.4 units.
  t->outlineWidth = em * 0.06f;
  t->outlineColor = {0.10f, 0.06f, 0.18f, 1};
  return t;
}

Vec2 ButtonLabelBox(Vec2 buttonSize) {
  // The height sets the margin until the button is narrow, where a quarter of the width caps it:
  // 400 x 100 loses 30 and leaves 370, 100 x 100 loses 25 and leaves 75.
  return {buttonSize.x - std::min(buttonSize.y * 0.3f, buttonSize.x * 0.25f), buttonSize.y};
}

ui::Button* AddButton(Node* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 pos,
                      std::shared_ptr<const render::Sprite> sprite, std::string label, float labelEm) {
  // Taken before name is moved into AddImage below, after which its text can no longer be relied
  // on.
  std::string labelName = name + "Label";
  auto* img = AddImage(parent, std::move(name), anchor, size, pos, std::move(sprite));
  // AddImage turns touches off; a button has to catch them.
  img->raycastTarget = true;
  auto* button = img->node().AddComponent<ui::Button>();
  button->targetGraphic = img;
  // Every button of the game clicks and pops when tapped.
  img->node().AddComponent<sound::AudioSource>()->SetClip(ClickClip());
  img->node().AddComponent<ButtonEffect>();
  // The label keeps clear of the picture's rounded ends and border: a word as wide as the whole
  // button would run over them.
  if (!label.empty())
    AddText(&img->node(), std::move(labelName), {0.5f, 0.5f}, ButtonLabelBox(size), {0, 4}, std::move(label), labelEm);
  return button;
}

audio::ClipPtr ClickClip() {
  auto& res = assets::Resources::Instance();
  // A null from here reaches SetClip in AddButton, so buttons are still built when the content has
  // no click.
  if (res.Root().empty() || !res.Exists("Sounds/click", assets::ResourceKind::Audio)) return nullptr;
  return res.LoadClip("Sounds/click");
}

void PopIn(Node* panel, double sec) {
  // A tween still running on the panel would compete with the new one for its scale when a popup
  // is reopened quickly.
  ui::KillTweens(panel);
  panel->localScale = {0.7f, 0.7f, 1};
  ui::DOScale(panel, Vec3(1, 1, 1), sec).SetEase(flow::Ease::OutBack);
}

}  // namespace gameui
