// The sound test scene: the shown character on a world stage, and a canvas with the top bar (home,
// coins, sound and music switches), the filter row and the grid of character cells. Content: the
// letter rig, "AlphabetTest/Characters" (name, skin, eyes, mouth), "AlphabetTest/Icons/<name>",
// "AlphabetTest/Filters" (materials of the "character" shader) and the voices "Sounds/Alphabet/*".
#include "engine/anim/Skeleton.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"
#include "game/framework/Signals.h"
#include "game/minigames/alphabet/AlphabetButtons.h"
#include "game/minigames/alphabet/AlphabetNames.h"
#include "game/minigames/alphabet/AlphabetScenes.h"
#include "game/minigames/alphabet/AudioManager.h"
#include "game/minigames/alphabet/CommonButton.h"
#include "game/minigames/alphabet/Dresser.h"
#include "game/minigames/alphabet/GameManagerAlphabetTest.h"
#include "game/minigames/alphabet/SoundTestCells.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using namespace engine;
using gameui::AddButton;
using gameui::AddImage;
using gameui::AddRect;
using gameui::AddText;

constexpr Vec2 kCentre{0.5f, 0.5f};

// One entry of the character list. The name was a string in the file, while skin, eyes and mouth
// may be empty because a missing or non-string value is read as "".
struct CharacterEntry {
  std::string name, skin, eyes, mouth;
};

// Parsing runs without exceptions, so a missing file and broken JSON both end up as a value that
// is not an object and take the same error path. rigPath is written only once the list has proved
// usable; on an error the caller keeps its own value and gets an empty list.
std::vector<CharacterEntry> ReadCharacters(std::string& rigPath) {
  std::vector<CharacterEntry> out;
  auto text = assets::Resources::Instance().LoadText("AlphabetTest/Characters");
  const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!doc.is_object() || !doc.contains("characters") || !doc["characters"].is_array()) {
    log::Error("sound test: AlphabetTest/Characters is missing or not a character list");
    return out;
  }
  rigPath = doc.value("rig", std::string("Alphabet/Letters"));
  for (const auto& c : doc["characters"]) {
    // The name becomes the node name, the cell name and the last part of the icon path, so an
    // entry without one is skipped and the rest of the list still loads.
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) continue;
    // Turns an absent or wrongly typed field into "". For eyes and mouth that is a valid choice,
    // since Dresser clears the slot when it gets an empty name.
    auto str = [&](const char* k) {
      return c.contains(k) && c[k].is_string() ? c[k].get<std::string>() : std::string();
    };
    out.push_back({str("name"), str("skin"), str("eyes"), str("mouth")});
  }
  return out;
}

// Materials of the filter list; a filter naming no known parameter is still a (plain) filter.
std::vector<std::shared_ptr<render::Material>> ReadFilters() {
  std::vector<std::shared_ptr<render::Material>> out;
  auto text = assets::Resources::Instance().LoadText("AlphabetTest/Filters");
  const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!doc.is_object() || !doc.contains("filters") || !doc["filters"].is_array()) {
    log::Error("sound test: AlphabetTest/Filters is missing or not a filter list");
    return out;
  }
  const std::string shader = doc.value("shader", std::string("character"));
  for (const auto& f : doc["filters"]) {
    if (!f.is_object()) continue;
    auto m = std::make_shared<render::Material>(shader, f.value("name", std::string("Filter")));
    // Values are checked one by one: a float that is not a number is left out, and the material
    // still joins the list with its other values.
    if (f.contains("floats") && f["floats"].is_object())
      for (const auto& [k, v] : f["floats"].items())
        if (v.is_number()) m->SetFloat(k, v.get<float>());
    // A colour needs exactly four numbers, taken in order. For example [1, 0.5, 0, 1] is set,
    // while [1, 0.5, 0] is passed over and the parameter is left unset here.
    if (f.contains("colors") && f["colors"].is_object())
      for (const auto& [k, v] : f["colors"].items())
        if (v.is_array() && v.size() == 4 &&
            std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_number(); }))
          m->SetColor(k, {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()});
    out.push_back(std::move(m));
  }
  return out;
}

// The lock (with its cost badge) and the selected frame over a cell's icon.
template <typename Cell>
Cell* DressCell(Node* cellNode, Vec2 size, ui::Image* icon) {
  // The selected cell glows behind its icon.
  auto* sel = AddImage(cellNode, "Selected", kCentre, size, {0, 0},
                       gameui::Picture(fmt::format("UI/Alphabet/CellSelected{}", static_cast<int>(size.x))));
  // ButtonCell has already added the icon, so without this move the frame would be a later sibling
  // and lie over it.
  sel->node().SetSiblingIndex(0);
  sel->node().SetActive(false);
  // Shade, lock icon and cost badge all hang under this one node, so switching it shows or hides
  // them together.
  Node* lock = AddRect(cellNode, "Lock", kCentre, size, {0, 0});
  AddImage(lock, "LockShade", kCentre, size, {0, 0}, nullptr, {0.1f, 0.05f, 0.2f, 0.45f});
  AddImage(lock, "LockIcon", kCentre, {54, 54}, {0, 8}, gameui::Picture("UI/Lock"));
  auto* badge = AddImage(lock, "CostBadge", {0.5f, 0}, {90, 40}, {0, 18}, gameui::Picture("UI/Alphabet/CostBadge"));
  auto* cost = AddText(&badge->node(), "CostText", kCentre, {86, 38}, {0, 0}, "", 30);
  auto* cell = cellNode->template AddComponent<Cell>();
  cell->lockObject = lock;
  cell->m_icon = icon;
  cell->m_textCost = cost;
  cell->m_bgCost = badge;
  cell->selectedObj = &sel->node();
  return cell;
}

// Builds the part that both kinds of cell share and hands the icon back through iconImage for
// DressCell. The tap goes to CommonButton's onClick and not to the Button's, so it runs from
// OnTap, after the press animation has been started. The icon is 14 units smaller than the cell,
// for example 136 in a cell of 150.
Node* ButtonCell(Node* parent, const std::string& name, Vec2 size, Vec2 pos, gameui::SpritePtr icon,
                 std::function<void()> tap, ui::Image*& iconImage) {
  auto* b = AddButton(parent, name, kCentre, size, pos,
                      gameui::Picture(fmt::format("UI/Alphabet/Cell{}", static_cast<int>(size.x))));
  iconImage = AddImage(&b->node(), "Icon", kCentre, size - Vec2(14, 14), {0, 0}, std::move(icon));
  b->node().AddComponent<CommonButton>()->onClick.AddListener(std::move(tap));
  return &b->node();
}

// The balance in the top bar.
class SoundTestCoins : public Component {
 public:
  ui::Text* text = nullptr;
  void Awake() override {
    // Listening lasts until the component is destroyed and not just until it is disabled, so the
    // number stays right while the bar is hidden. The Refresh that follows fills in the balance
    // before any signal has come.
    Signals::Get<UpdateCoinSignal>().Listen(this, &SoundTestCoins::Refresh, engine::Until::Destroyed);
    Refresh();
  }
  void Refresh() { text->text = std::to_string(GameConfig::Coin); }
};

}  // namespace

// Builds the whole scene in code and wires the manager's fields by hand. Templates, icons, clips
// and materials are put into the manager's lists first, then the canvas is built on top of them.
// The character list is read once and drives both the templates and the grid, which keeps
// m_listTemplate and m_listChar in the same order with one element per character.
void BuildAlphabetTestScene(Scene& scene) {
  auto& res = assets::Resources::Instance();
  Node* root = scene.CreateRoot("GameManagerAlphabetTest");
  auto* game = root->AddComponent<GameManagerAlphabetTest>();

  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<ui::CameraComponent>();
  camera->background = {0.86f, 0.93f, 1, 1};
  Node* stage = scene.CreateRoot("Stage");
  stage->localPosition = {0, -0.2f, 0};
  stage->localScale = {0.62f, 0.62f, 1};
  game->parentItem = stage;

  // Audio.
  auto* audioNode = scene.CreateRoot("AudioManager");
  auto* audio = audioNode->AddComponent<AudioManager>();
  // Music and effects get separate nodes and sources, so pausing or stopping one does not touch
  // the other.
  audio->musicPlayer = audioNode->AddChild(Node::Create("Music"))->AddComponent<sound::AudioSource>();
  audio->effectPlayer = audioNode->AddChild(Node::Create("Effect"))->AddComponent<sound::AudioSource>();
  game->audioManager = audio;

  // Templates: one rig per character, dressed, kept inactive.
  std::string rigPath;
  const std::vector<CharacterEntry> characters = ReadCharacters(rigPath);
  // When the list could not be read, rigPath is still empty here and the lookup is for ".rig". A
  // missing file leaves rig null, which is logged once below.
  const auto rigFile = res.FileOf(rigPath + ".rig", assets::ResourceKind::Text);
  std::shared_ptr<const anim::RigData> rig = rigFile.empty() ? nullptr : anim::RigData::Load(rigFile);
  if (!rig) log::Error("sound test: the rig {} cannot be used", rigPath);
  Node* templates = scene.CreateRoot("Templates");
  // Only the parent is switched off. That hides every template under it while each keeps its own
  // active flag as it was created.
  templates->SetActive(false);
  for (const CharacterEntry& c : characters) {
    Node* t = templates->AddChild(Node::Create(c.name));
    auto* sk = t->AddComponent<anim::Skeleton>();
    sk->SetData(rig);
    sk->Play("idle");
    // Used as a plain local helper and not attached to a node. The look it sets stays on the
    // skeleton, so it can go away at the end of the loop body.
    Dresser dresser;
    dresser.skeleton = sk;
    // Testing rig first keeps a missing rig to the single error above instead of adding a warning
    // for each character. A character that cannot be dressed is still added to the templates.
    if (rig && !dresser.DressItem(c.skin, c.eyes, c.mouth))
      log::Warn("sound test: character {} cannot be dressed", c.name);
    game->m_listTemplate.push_back(t);
    auto icon = res.LoadSprite("AlphabetTest/Icons/" + c.name);
    if (icon) {
      // The sprite is copied before it is named, so the loaded one keeps its own name. A character
      // without an icon adds nothing to m_listIcon, so later positions there can fall behind
      // m_listTemplate; the name on the copy tells whose icon it is.
      auto named = std::make_shared<render::Sprite>(*icon);
      named->name = c.name;
      game->m_listIcon.push_back(std::move(named));
    }
  }
  // Clips are added in the order a to z, then "charles", and a missing one leaves no gap. Without
  // "c", for example, "d" sits at index 2 and not 3, so a position in listSound is not a letter
  // number.
  for (char l = 'a'; l <= 'z'; ++l)
    if (auto clip = res.LoadClip("Sounds/Alphabet/" + std::string(1, l))) game->listSound.push_back(clip);
  if (auto clip = res.LoadClip("Sounds/Alphabet/charles")) game->listSound.push_back(clip);
  game->m_listMaterial = ReadFilters();

  // The interface.
  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  auto* top = AddImage(canvas, "TopPanel", {0.5f, 1}, {1080, 170}, {0, -85}, nullptr, {0.2f, 0.35f, 0.7f, 0.92f});
  auto* home = AddButton(&top->node(), alphabetnames::kBtnHome, {0, 0.5f}, {130, 130}, {95, 0},
                         gameui::Picture("UI/Alphabet/Home"), "⌂", 64);
  home->node().AddComponent<AlphabetHomeButton>();
  auto* chip =
      AddImage(&top->node(), "CoinChip", kCentre, {240, 90}, {-60, 0}, gameui::Picture("UI/Alphabet/CoinChip"));
  AddImage(&chip->node(), "CoinIcon", {0, 0.5f}, {70, 70}, {45, 0}, gameui::Picture("UI/Coin"));
  auto* coins = AddText(&chip->node(), "CoinCount", kCentre, {140, 80}, {30, 0}, "", 50, {1, 0.92f, 0.5f, 1});
  coins->node().AddComponent<SoundTestCoins>()->text = coins;
  auto* soundLabel = AddButton(&top->node(), "BtnSound", {1, 0.5f}, {150, 100}, {-280, 0},
                               gameui::Picture("UI/Alphabet/Sfx"), "SFX", 40);
  auto* musicLabel = AddButton(&top->node(), "BtnMusic", {1, 0.5f}, {150, 100}, {-105, 0},
                               gameui::Picture("UI/Alphabet/Music"), "MUSIC", 40);
  // The switches' pictures dim while off.
  auto dim = [](ui::Button* b, bool on) {
    if (auto* img = b->node().GetComponent<ui::Image>()) img->color = on ? Color::White() : Color{0.5f, 0.5f, 0.55f, 1};
  };
  // The setting has to change before dim is called, because dim is given the state that results
  // from the tap.
  soundLabel->onClick.AddListener([audio, soundLabel, dim] {
    audio->ChangeSoundSetting();
    dim(soundLabel, audio->IsSoundOn());
  });
  musicLabel->onClick.AddListener([audio, musicLabel, dim] {
    audio->ChangeMusicSetting();
    dim(musicLabel, audio->IsMusicOn());
  });
  {
    // The scene's manager reads the stored switches in Start and may still hold its defaults while
    // the scene is being built. This temporary one reads them now for the first look of the
    // buttons; it has no players, so it makes no sound.
    AudioManager probe;
    probe.ReadSettings();
    dim(soundLabel, probe.IsSoundOn());
    dim(musicLabel, probe.IsMusicOn());
  }

  // The filter row, over the character grid.
  auto* filterBand = AddImage(canvas, "FilterRow", {0.5f, 0}, {1080, 190}, {0, 720}, nullptr, {1, 1, 1, 0.55f});
  game->m_filterParent = &filterBand->node();
  // Makes one cell per call and takes the current length of listFilter as its index. The caller
  // must add the returned cell to that list before the next call, or two cells would share an
  // index and a place. With a step of 170, indexes 0 to 5 run from x = -425 to 425 and fill the
  // band evenly; index 6 would be centred at 595, beyond its half width of 540.
  game->m_filterTemplate = [game](Node* row) -> CharacterFilter* {
    const int i = static_cast<int>(game->listFilter.size());
    ui::Image* icon = nullptr;
    Node* n = ButtonCell(
        row, "Filter_" + std::to_string(i), {150, 150}, {(i - 2.5f) * 170, 0}, nullptr,
        [i] {  // the row's i-th cell, found at tap time
          // The tap is handed over before DressCell has made the cell, so it carries the index and
          // looks the cell up later. The checks cover a manager that is gone and a list that is
          // too short.
          if (auto* g = GameManagerAlphabetTest::Instance(); g && i < static_cast<int>(g->listFilter.size()))
            g->listFilter[static_cast<size_t>(i)]->OnClick();
        },
        icon);
    auto* cell = DressCell<CharacterFilter>(n, {150, 150}, icon);
    cell->icon = icon;
    return cell;
  };

  auto* grid =
      AddImage(canvas, "CharacterGrid", {0.5f, 0}, {1080, 600}, {0, 320}, gameui::Picture("UI/Alphabet/Board"));
  grid->raycastTarget = true;
  const int columns = 8;
  for (size_t i = 0; i < characters.size(); ++i) {
    // Cells fill row by row. Index 10 gives column 2 and row 1, so x = (2 - 3.5) * 128 = -192 and
    // y = 195 - 130 = 65. Four rows run from y = 195 to -195 on the 600 high board, which gives
    // room for 32 characters; a fifth row would be centred below its edge.
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    ui::Image* icon = nullptr;
    const std::string name = characters[i].name;
    auto sprite = res.LoadSprite("AlphabetTest/Icons/" + name);
    Node* n = ButtonCell(
        &grid->node(), name, {118, 118}, {(col - 3.5f) * 128, 195 - row * 130.f}, sprite, [] {}, icon);
    auto* cell = DressCell<FilterItem>(n, {118, 118}, icon);
    // ButtonCell got an empty tap because the cell did not exist yet. The real listener is added
    // now and can hold the cell itself.
    n->GetComponent<CommonButton>()->onClick.AddListener([cell] { cell->OnClick(); });
    game->m_listChar.push_back(cell);
  }
}

// Only stores the builder under the scene's name and creates no nodes, so it has to run before the
// scene is requested by that name.
void RegisterAlphabetTestScene() {
  SceneManager::Instance().Register(alphabetnames::kTestScene, BuildAlphabetTestScene);
}
