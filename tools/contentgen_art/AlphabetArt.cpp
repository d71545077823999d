/*
 * Paints a cartoon alphabet with cairo and produces the rig, data files and pictures that go with
 * it. AppendAlphabetJobs adds jobs to a plan, and painting happens when a job's run function is
 * called. The Paint functions draw single parts, which LetterRig packs into one atlas with skins
 * and an idle animation, while Fit and Dressed turn the same parts into icons. Item ids tie the
 * pieces together: eye id "1" means painter style 1, region eyes_1 and attachment Eyes/1, so the
 * lists, switches and names have to change together.
 */
#include "AlphabetArt.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

#include "Atlas.h"
#include "Draw.h"
#include "Palette.h"

namespace contentgen::art {
namespace {

using ojson = nlohmann::ordered_json;

// Taken from the InkStyle default so that strokes drawn directly, such as pupils and smiles, match
// the outlines of shapes that keep that default.
const Rgb kInk = InkStyle{}.ink;
// PaintBlobBody uses literal coordinates chosen for this size, so a change here means redrawing
// the blob, while the letters adapt by themselves.
constexpr int kBodyW = 460, kBodyH = 500;  // a letter's picture
constexpr int kEyesW = 220, kEyesH = 110;
constexpr int kMouthW = 200, kMouthH = 110;
constexpr double kFaceY = 250;  // the face bone above the feet, px

// Expects i in 0..25, giving "A" to "Z"; the result doubles as skin name and as region suffix.
std::string Letter(int i) { return std::string(1, static_cast<char>('A' + i)); }

// Steps the hue by 7/26 of the circle, about 97 degrees, so neighbouring letters contrast: A is 0,
// B about 97, C about 194, and E wraps from about 388 to 28. As 7 and 26 share no factor, the 26
// hues are all different.
Rgb LetterColor(int i) { return Hsv(std::fmod(i * 360.0 / 26.0 * 7.0, 360.0), 0.62, 0.96); }

// A fat, glossy letter with a dark outline and a soft shade along its lower right.
Image PaintLetterBody(int i) {
  Image img(kBodyW, kBodyH);
  Ctx cr(img);
  const std::string text = Letter(i);
  double size = 520;
  const double width = TextWidth(cr, text, size);
  // Wide letters shrink to 400 px, leaving 30 px a side for the outline; a letter measuring 500 at
  // size 520 is drawn at 416. Narrow ones keep the full size and are not enlarged.
  if (width > kBodyW - 60) size *= (kBodyW - 60) / width;
  cairo_save(cr);
  // The dark copy goes down first, shifted right and down, so that it shows only as a rim behind
  // the coloured letter. The save and restore pair keeps this shift from moving the second letter
  // too.
  cairo_translate(cr, 10, 14);
  InkText(cr, text, kBodyW / 2.0, kBodyH / 2.0, size, Tone(kInk, 0.05), kInk, 14);
  cairo_restore(cr);
  InkText(cr, text, kBodyW / 2.0, kBodyH / 2.0, size, LetterColor(i), kInk, 13);
  return img;
}

// The round buddy of the sound test: a pear-shaped body with little ears.
Image PaintBlobBody() {
  Image img(kBodyW, kBodyH);
  Ctx cr(img);
  const Rgb fill = Hex(0x8f6cf0);
  // Ears come before the body, whose outline then covers their lower inner parts.
  InkShape(
      cr, [](cairo_t* c) { Ellipse(c, 130, 95, 50, 55); }, Tone(fill, -0.1));
  InkShape(
      cr, [](cairo_t* c) { Ellipse(c, 330, 95, 50, 55); }, Tone(fill, -0.1));
  InkShape(
      cr,
      [](cairo_t* c) {
        // Four curves run clockwise from the top centre and return to it; the control points
        // mirror each other about x = 230, half the picture width, so an edit on one side needs
        // its twin on the other.
        cairo_move_to(c, 230, 60);
        cairo_curve_to(c, 400, 60, 440, 300, 420, 420);
        cairo_curve_to(c, 400, 490, 60, 490, 40, 420);
        cairo_curve_to(c, 20, 300, 60, 60, 230, 60);
        cairo_close_path(c);
      },
      fill, InkStyle{12, 0.22, 0.1, 0.12, 0.3});
  return img;
}

Image PaintFoot() {
  Image img(130, 70);
  Ctx cr(img);
  // Leaves 8 px free on every side of the 130 x 70 picture for the outline.
  InkShape(
      cr, [](cairo_t* c) { RoundedRect(c, 8, 8, 114, 54, 26); }, Hex(0x3b2a5c), InkStyle{7, 0.2, 0.1, 0.1, 0.35});
  return img;
}

void EyeWhite(cairo_t* cr, double x, double y, double rx, double ry) {
  InkShape(
      cr, [&](cairo_t* c) { Ellipse(c, x, y, rx, ry); }, Hex(0xffffff), InkStyle{6, 0.08, 0.1, 0.1, 0});
}

void Pupil(cairo_t* cr, double x, double y, double r) {
  SetColor(cr, kInk);
  Ellipse(cr, x, y, r, r);
  cairo_fill(cr);
  SetColor(cr, Hex(0xffffff));
  // The highlight sits up and to the left and scales with the pupil: for r = 16 it is 5.6 px off
  // centre with a radius of about 5. It must follow the dark fill or it would be covered.
  Ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.32, r * 0.32);
  cairo_fill(cr);
}

// Two mirrored curves run from the bottom tip to the notch and back. With s = 30 the tip lies 27
// px below y and the notch 12 px above it.
void Heart(cairo_t* c, double x, double y, double s) {
  cairo_move_to(c, x, y + s * 0.9);
  cairo_curve_to(c, x - s * 1.6, y - s * 0.1, x - s * 0.7, y - s * 1.3, x, y - s * 0.4);
  cairo_curve_to(c, x + s * 0.7, y - s * 1.3, x + s * 1.6, y - s * 0.1, x, y + s * 0.9);
  cairo_close_path(c);
}

// Eye styles, each drawn as a pair about the picture's centre.
void PaintEyePair(cairo_t* cr, int style) {
  const double cy = kEyesH / 2.0;
  for (double side : {-1.0, 1.0}) {
    // The centres fall at x = 55 and x = 165, so each eye has half of the 220 px picture.
    const double x = kEyesW / 2.0 + side * 55;
    switch (style) {
      case 1:  // round friendly eyes
        EyeWhite(cr, x, cy, 34, 38);
        // The same offset for both eyes makes them look in one direction, right and down, whereas
        // style 2 mirrors its sideways offset by side.
        Pupil(cr, x + 4, cy + 4, 16);
        break;
      case 2:  // big cartoon eyes looking up
        EyeWhite(cr, x, cy, 42, 48);
        Pupil(cr, x + side * 6, cy - 12, 22);
        break;
      case 3:  // happy closed arcs
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 12);
        SetColor(cr, kInk);
        // Cairo angles grow clockwise on screen because y points down, so 1.1 to 1.9 pi passes
        // over the top of the circle and gives an upward arch.
        cairo_arc(cr, x, cy + 14, 28, M_PI * 1.1, M_PI * 1.9);
        cairo_stroke(cr);
        break;
      case 4:  // stars
        InkShape(
            cr, [&](cairo_t* c) { Star(c, x, cy, 5, 16, 38, -M_PI / 2); }, Hex(0xffd23a),
            InkStyle{6, 0.1, 0.1, 0.1, 0.3});
        break;
      case 5:  // sleepy, lids half down
        EyeWhite(cr, x, cy, 34, 30);
        Pupil(cr, x, cy + 10, 14);
        InkShape(
            cr,
            [&](cairo_t* c) {
              // The lid is the upper half circle, closed along the eye's centre line. Its radius
              // of 36 overlaps the 34 px white, and being drawn last it hides the top 4 px of the
              // pupil.
              cairo_arc(c, x, cy, 36, M_PI, 2 * M_PI);
              cairo_close_path(c);
            },
            Hex(0xb58ad8), InkStyle{6, 0.1, 0, 0.1, 0});
        break;
      // Style 6 lands here, as does any number without a case of its own, so a seventh item would
      // show hearts until it gets a case.
      default:  // hearts
        InkShape(
            cr, [&](cairo_t* c) { Heart(c, x, cy, 30); }, Hex(0xff4f7b), InkStyle{6, 0.15, 0.1, 0.1, 0.35});
        break;
    }
  }
}

Image PaintEyes(int style) {
  Image img(kEyesW, kEyesH);
  Ctx cr(img);
  PaintEyePair(cr, style);
  return img;
}

Image PaintMouth(int style) {
  Image img(kMouthW, kMouthH);
  Ctx cr(img);
  const double cx = kMouthW / 2.0, cy = kMouthH / 2.0;
  const Rgb red = Hex(0xa3203f), tongue = Hex(0xff7a93), white = Hex(0xffffff);
  switch (style) {
    case 1:  // a smile
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, 13);
      SetColor(cr, kInk);
      // From 0.2 to 0.8 pi the arc passes through the bottom of the circle, which makes the curve
      // a smile; its centre is raised 30 px to keep the stroke near the middle of the picture.
      cairo_arc(cr, cx, cy - 30, 56, M_PI * 0.2, M_PI * 0.8);
      cairo_stroke(cr);
      break;
    case 2:  // open laugh with a tongue
      InkShape(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, cx - 62, cy - 22);
            cairo_line_to(c, cx + 62, cy - 22);
            // The arc starts at angle 0, exactly where the line ended, so the flat upper lip and
            // the half circle join without a gap.
            cairo_arc(c, cx, cy - 22, 62, 0, M_PI);
            cairo_close_path(c);
          },
          red, InkStyle{7, 0.15, 0, 0.1, 0});
      InkFill(
          cr, [&](cairo_t* c) { Ellipse(c, cx, cy + 22, 30, 14); }, tongue);
      break;
    case 3:  // teeth grin
      InkShape(
          cr, [&](cairo_t* c) { RoundedRect(c, cx - 70, cy - 26, 140, 52, 24); }, white, InkStyle{7, 0.05, 0, 0, 0});
      SetColor(cr, kInk);
      cairo_set_line_width(cr, 4);
      // Five uprights, 24 px apart from -48 to 48, split the 140 px box into six columns, and the
      // line below halves them into two rows. All of them collect in one path for a single stroke,
      // and stop 2 px short of the box edge.
      for (int t = -2; t <= 2; ++t) {
        cairo_move_to(cr, cx + t * 24, cy - 24);
        cairo_line_to(cr, cx + t * 24, cy + 24);
      }
      cairo_move_to(cr, cx - 68, cy);
      cairo_line_to(cr, cx + 68, cy);
      cairo_stroke(cr);
      break;
    case 4:  // surprised "o"
      InkShape(
          cr, [&](cairo_t* c) { Ellipse(c, cx, cy, 26, 32); }, red, InkStyle{7, 0.2, 0.1, 0.1, 0});
      break;
    case 5:  // tongue out
      // The tongue is painted before the lip line so that the thick stroke crosses its upper end
      // and it seems to hang out of the mouth.
      InkFill(
          cr, [&](cairo_t* c) { RoundedRect(c, cx - 24, cy - 6, 48, 52, 22); }, tongue);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, 12);
      SetColor(cr, kInk);
      cairo_move_to(cr, cx - 60, cy - 8);
      cairo_curve_to(cr, cx - 20, cy + 4, cx + 20, cy + 4, cx + 60, cy - 8);
      cairo_stroke(cr);
      break;
    default:  // little fangs
      InkShape(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, cx - 60, cy - 20);
            cairo_curve_to(c, cx - 30, cy + 30, cx + 30, cy + 30, cx + 60, cy - 20);
            cairo_close_path(c);
          },
          red, InkStyle{7, 0.1, 0, 0.1, 0});
      // One fang per side, mirrored by the sign, painted over the red so that the teeth stay
      // visible.
      for (double side : {-1.0, 1.0})
        InkShape(
            cr,
            [&](cairo_t* c) {
              cairo_move_to(c, cx + side * 34, cy - 18);
              cairo_line_to(c, cx + side * 18, cy - 18);
              cairo_line_to(c, cx + side * 26, cy + 6);
              cairo_close_path(c);
            },
            white, InkStyle{4, 0, 0, 0, 0});
      break;
  }
  return img;
}

// `src` scaled to fit `size` x `size` (with a margin) and centred.
Image Fit(const Image& src, int size, double margin = 0.08) {
  Image out(size, size);
  Ctx cr(out);
  // The smaller ratio wins, so the whole picture fits and keeps its proportions. Eyes of 220 x 110
  // at size 150 have 126 px to use: the ratios are 0.573 and 1.145, giving 126 x 63. Small
  // pictures are enlarged by the same rule.
  const double scale = std::min(size * (1 - 2 * margin) / src.Width(), size * (1 - 2 * margin) / src.Height());
  // Translating before scaling keeps the offsets in output pixels; in the example they are 12 and
  // 43.5.
  cairo_translate(cr, (size - src.Width() * scale) / 2, (size - src.Height() * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, src.Surface(), 0, 0);
  cairo_paint(cr);
  return out;
}

// A dressed character as one picture (feet, body, eyes, mouth at their rig places).
Image Dressed(const Image& body, int eyes, int mouth) {
  Image img(kBodyW, kBodyH + 40);
  Ctx cr(img);
  const Image foot = PaintFoot();
  // Feet are centred 90 px either side of the middle, like the foot bones; 65 is half the foot's
  // width. They are painted before the body, which overlaps their tops.
  for (double x : {kBodyW / 2.0 - 90 - 65, kBodyW / 2.0 + 90 - 65}) {
    cairo_set_source_surface(cr, foot.Surface(), x, kBodyH + 40 - 75);
    cairo_paint(cr);
  }
  cairo_set_source_surface(cr, body.Surface(), 0, 0);
  cairo_paint(cr);
  const Image e = PaintEyes(eyes), m = PaintMouth(mouth);
  // rig y up from the feet -> picture y down from the top
  const double faceTop = kBodyH + 40 - 20 - kFaceY;
  // The 30 up here and the 70 down for the mouth repeat the attachment offsets in LetterRig with
  // the sign of y flipped; change both places together.
  cairo_set_source_surface(cr, e.Surface(), (kBodyW - kEyesW) / 2.0, faceTop - 30 - kEyesH / 2.0);
  cairo_paint(cr);
  cairo_set_source_surface(cr, m.Surface(), (kBodyW - kMouthW) / 2.0, faceTop + 70 - kMouthH / 2.0);
  cairo_paint(cr);
  return img;
}

Image Tab(bool selected) {
  Image img(300, 130);
  Ctx cr(img);
  const Rgb fill = selected ? Hex(0xff6fae) : Hex(0x6d5f8f);
  InkShape(
      cr, [](cairo_t* c) { RoundedRect(c, 6, 6, 288, 118, 40); }, fill,
      InkStyle{6, 0.18, 0, 0.2, selected ? 0.3 : 0.1});
  return img;
}

Image TabIcon(bool eye, bool enabled) {
  Image img(110, 110);
  Ctx cr(img);
  // The disabled icon swaps every colour for a greyer one, and the ink is also handed to InkStyle
  // so that the outline fades along with the details.
  const Rgb ink = enabled ? kInk : Hex(0x514866);
  if (eye) {
    InkShape(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 8, 55);
          cairo_curve_to(c, 35, 15, 75, 15, 102, 55);
          cairo_curve_to(c, 75, 95, 35, 95, 8, 55);
          cairo_close_path(c);
        },
        enabled ? Hex(0xffffff) : Hex(0xb9b2c9), InkStyle{6, 0.1, 0, 0.1, 0, ink});
    SetColor(cr, enabled ? Hex(0x3aa0ff) : Hex(0x7d7690));
    Ellipse(cr, 55, 55, 20, 20);
    cairo_fill(cr);
    SetColor(cr, ink);
    Ellipse(cr, 55, 55, 9, 9);
    cairo_fill(cr);
  } else {
    InkShape(
        cr, [](cairo_t* c) { RoundedRect(c, 10, 28, 90, 54, 24); }, enabled ? Hex(0xffffff) : Hex(0xb9b2c9),
        InkStyle{6, 0.05, 0, 0, 0, ink});
    SetColor(cr, ink);
    cairo_set_line_width(cr, 4);
    for (int t = -1; t <= 1; ++t) {
      cairo_move_to(cr, 55 + t * 22, 30);
      cairo_line_to(cr, 55 + t * 22, 80);
    }
    cairo_move_to(cr, 12, 55);
    cairo_line_to(cr, 98, 55);
    cairo_stroke(cr);
  }
  return img;
}

// The ordered JSON type keeps fields in the order written, so the output text stays stable from
// run to run.
ojson Key(double t, double x, double y) { return {{"time", t}, {"x", x}, {"y", y}}; }

// Faces of the sound test's characters: varied but fixed per name.
struct TestCharacter {
  std::string name, skin, eyes, mouth;
};

std::vector<TestCharacter> TestCharacters() {
  std::vector<TestCharacter> out;
  const auto& eyes = AlphabetEyeItems();
  const auto& mouths = AlphabetMouthItems();
  for (int i = 0; i < 26; ++i)
    out.push_back({std::string(1, static_cast<char>('a' + i)), Letter(i), eyes[static_cast<size_t>(i * 5 % 6)],
                   mouths[static_cast<size_t>(i * 7 % 6)]});
  for (int i = 1; i <= 5; ++i)
    out.push_back({fmt::format("charles_{}", i), "Charles", eyes[static_cast<size_t>(i % 6)],
                   mouths[static_cast<size_t>((i + 2) % 6)]});
  return out;
}

struct RigFiles {
  std::string json, xml, png;
};

RigFiles LetterRig() {
  std::vector<AtlasFrame> frames;
  for (int i = 0; i < 26; ++i) frames.push_back({"body_" + Letter(i), PaintLetterBody(i)});
  frames.push_back({"body_Charles", PaintBlobBody()});
  frames.push_back({"foot", PaintFoot()});
  // Styles count from 1 and k from 0, hence the + 1; the name uses the id, so id and style agree
  // only while the list holds "1", "2" and so on in order.
  for (size_t k = 0; k < AlphabetEyeItems().size(); ++k)
    frames.push_back({"eyes_" + AlphabetEyeItems()[k], PaintEyes(static_cast<int>(k) + 1)});
  for (size_t k = 0; k < AlphabetMouthItems().size(); ++k)
    frames.push_back({"mouth_" + AlphabetMouthItems()[k], PaintMouth(static_cast<int>(k) + 1)});
  const Atlas atlas = PackAtlas(std::move(frames));

  ojson rig;
  rig["format"] = "rig";
  rig["version"] = 1;
  rig["atlas"] = "Letters.xml";
  rig["pixelsPerUnit"] = 100;
  // Positions are relative to the parent bone: the face sits at 230 on a body at 20, which makes
  // the 250 of kFaceY. Parents are listed before their children.
  rig["bones"] = ojson::array({{{"name", "root"}},
                               {{"name", "body"}, {"parent", "root"}, {"x", 0}, {"y", 20}},
                               {{"name", "face"}, {"parent", "body"}, {"x", 0}, {"y", kFaceY - 20}},
                               {{"name", "footL"}, {"parent", "root"}, {"x", -90}, {"y", 15}},
                               {{"name", "footR"}, {"parent", "root"}, {"x", 90}, {"y", 15}}});
  // The order matches the painting order in Dressed, feet first and face last. Every attachment
  // named here needs an entry under the same slot in a skin below.
  rig["slots"] =
      ojson::array({{{"name", "FootL"}, {"bone", "footL"}, {"attachment", "Foot"}},
                    {{"name", "FootR"}, {"bone", "footR"}, {"attachment", "Foot"}},
                    {{"name", "Body"}, {"bone", "body"}, {"attachment", "Body"}},
                    {{"name", "Eyes"}, {"bone", "face"}, {"attachment", "Eyes/" + AlphabetEyeItems()[0]}},
                    {{"name", "Mouths"}, {"bone", "face"}, {"attachment", "Mouth/" + AlphabetMouthItems()[0]}}});
  ojson skins = ojson::object();
  // The default skin holds the feet and faces shared by all characters, and the other skins add
  // just a body. An ordered object stores its members in a vector, so adding a skin can move them:
  // finish with def before the letter skins are inserted.
  ojson& def = skins["default"];
  def["FootL"]["Foot"] = {{"region", "foot"}};
  def["FootR"]["Foot"] = {{"region", "foot"}};
  for (const std::string& id : AlphabetEyeItems())
    def["Eyes"]["Eyes/" + id] = {{"region", "eyes_" + id}, {"x", 0}, {"y", 30}, {"scaleX", 1.3}, {"scaleY", 1.3}};
  for (const std::string& id : AlphabetMouthItems())
    def["Mouths"]["Mouth/" + id] = {{"region", "mouth_" + id}, {"x", 0}, {"y", -70}, {"scaleX", 1.3}, {"scaleY", 1.3}};
  for (int i = 0; i < 26; ++i)
    skins[Letter(i)]["Body"]["Body"] = {{"region", "body_" + Letter(i)}, {"x", 0}, {"y", kBodyH / 2.0}};
  skins["Charles"]["Body"]["Body"] = {{"region", "body_Charles"}, {"x", 0}, {"y", kBodyH / 2.0}};
  rig["skins"] = skins;

  // Idle: a breathing squash and a sway; the face bobs a little behind the body.
  ojson idle;
  // Each track's last key is at 1.2 and repeats its first value, so the loop closes without a
  // jump; a new duration means moving those keys too.
  idle["duration"] = 1.2;
  idle["bones"]["body"]["scale"] = ojson::array({Key(0, 1, 1), Key(0.6, 1.05, 0.95), Key(1.2, 1, 1)});
  idle["bones"]["body"]["rotate"] =
      ojson::array({{{"time", 0}, {"angle", -2.5}}, {{"time", 0.6}, {"angle", 2.5}}, {{"time", 1.2}, {"angle", -2.5}}});
  idle["bones"]["face"]["translate"] = ojson::array({Key(0, 0, 0), Key(0.3, 0, 6), Key(0.9, 0, -6), Key(1.2, 0, 0)});
  rig["animations"]["idle"] = idle;
  // The image name has to match the PNG written beside the XML by the rig job, just as
  // rig["atlas"] has to match the XML's name.
  return {rig.dump(1) + "\n", AtlasXml(atlas, "Letters.png"), EncodePalettePng(atlas.image)};
}

std::string ConfigJson() {
  ojson doc;
  doc["letters"] = ojson::array();
  for (int i = 0; i < 26; ++i) doc["letters"].push_back(Letter(i));
  doc["categories"] = ojson::array(
      {{{"id", "eye"}, {"items", AlphabetEyeItems()}}, {{"id", "mouth"}, {"items", AlphabetMouthItems()}}});
  return doc.dump(2) + "\n";
}

std::string CharactersJson() {
  ojson list = ojson::array();
  // Skin names are those LetterRig creates, while eyes and mouth are bare ids without the Eyes/ or
  // Mouth/ prefix of the attachments.
  for (const TestCharacter& c : TestCharacters())
    list.push_back({{"name", c.name}, {"skin", c.skin}, {"eyes", c.eyes}, {"mouth", c.mouth}});
  ojson doc;
  doc["rig"] = "Alphabet/Letters";
  doc["characters"] = list;
  return doc.dump(2) + "\n";
}

std::string FiltersJson() {
  // Each filter lists just the values it changes, so Original carries nothing but its name. Lists
  // of name and value pairs become JSON objects, and the plain four-number lists become arrays.
  const ojson filters = ojson::array({
      {{"name", "Original"}},
      {{"name", "Mono"}, {"floats", {{"_HsvSaturation", 0}}}},
      {{"name", "Candy"}, {"colors", {{"_Color", {1, 0.62, 0.8, 1}}}}, {"floats", {{"_HsvSaturation", 1.3}}}},
      {{"name", "Glitch"}, {"floats", {{"_ChromAberrAmount", 0.025}}}},
      {{"name", "Gold"},
       {"floats", {{"_OutlineAlpha", 1}, {"_OutlineWidth", 6}}},
       {"colors", {{"_OutlineColor", {1, 0.85, 0.2, 1}}}}},
      {{"name", "Ocean"}, {"colors", {{"_Color", {0.55, 0.8, 1, 1}}}}, {"floats", {{"_HsvSaturation", 0.6}}}},
  });
  ojson doc;
  doc["shader"] = "character";
  doc["filters"] = filters;
  return doc.dump(2) + "\n";
}

// The outputs declared here and the files returned by run are stated separately, so callers must
// keep their paths the same.
ArtJob Job(std::string id, std::vector<std::string> outputs, std::function<std::vector<OutputFile>()> run) {
  ArtJob job;
  job.id = std::move(id);
  job.kind = "alphabet";
  job.outputs = std::move(outputs);
  job.run = std::move(run);
  return job;
}

ArtJob PictureOut(const std::string& path, std::function<Image()> paint) {
  // The job outlives this call, so the lambda owns copies of the path and the painter instead of
  // referring to the parameters.
  return Job("alphabet:" + path, {"builtin/" + path + ".png"}, [path, paint = std::move(paint)] {
    return std::vector<OutputFile>{{"builtin/" + path + ".png", EncodePalettePng(paint())}};
  });
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Ids must stay decimal numbers, because AppendAlphabetJobs passes them to std::stoi.
const std::vector<std::string>& AlphabetEyeItems() {
  static const std::vector<std::string> items = {"1", "2", "3", "4", "5", "6"};
  return items;
}

const std::vector<std::string>& AlphabetMouthItems() {
  static const std::vector<std::string> items = {"1", "2", "3", "4", "5", "6"};
  return items;
}

std::vector<std::string> AlphabetTestCharacters() {
  std::vector<std::string> names;
  for (const TestCharacter& c : TestCharacters()) names.push_back(c.name);
  return names;
}

void AppendAlphabetJobs(std::vector<ArtJob>& plan, uint64_t) {
  // Every picture here is drawn from fixed choices; the seed does not change them.
  const std::vector<std::string> rigOut = {"builtin/Alphabet/Letters.rig.json", "builtin/Alphabet/Letters.xml",
                                           "builtin/Alphabet/Letters.png"};
  // The paths are captured by value because the local list is gone by the time the job runs; the
  // indexes follow the order of rigOut.
  plan.push_back(Job("alphabet:rig", rigOut, [rigOut] {
    RigFiles f = LetterRig();
    return std::vector<OutputFile>{
        {rigOut[0], std::move(f.json)}, {rigOut[1], std::move(f.xml)}, {rigOut[2], std::move(f.png)}};
  }));
  const std::vector<std::string> dataOut = {"builtin/Data/Config.json", "builtin/AlphabetTest/Characters.json",
                                            "builtin/AlphabetTest/Filters.json"};
  plan.push_back(Job("alphabet:data", dataOut, [dataOut] {
    return std::vector<OutputFile>{
        {dataOut[0], ConfigJson()}, {dataOut[1], CharactersJson()}, {dataOut[2], FiltersJson()}};
  }));
  for (size_t k = 0; k < AlphabetEyeItems().size(); ++k)
    plan.push_back(PictureOut("Images/eye/" + AlphabetEyeItems()[k],
                              [k] { return Fit(PaintEyes(static_cast<int>(k) + 1), 150); }));
  for (size_t k = 0; k < AlphabetMouthItems().size(); ++k)
    plan.push_back(PictureOut("Images/mouth/" + AlphabetMouthItems()[k],
                              [k] { return Fit(PaintMouth(static_cast<int>(k) + 1), 150); }));
  plan.push_back(PictureOut("Sprite/Frame_tab_select", [] { return Tab(true); }));
  plan.push_back(PictureOut("Sprite/Frame_tab_unselect", [] { return Tab(false); }));
  plan.push_back(PictureOut("Sprite/Icon_eye_frame_enable", [] { return TabIcon(true, true); }));
  plan.push_back(PictureOut("Sprite/Icon_eye_frame_dis", [] { return TabIcon(true, false); }));
  plan.push_back(PictureOut("Sprite/Icon_teeth_frame_enable", [] { return TabIcon(false, true); }));
  plan.push_back(PictureOut("Sprite/Icon_teeth_frame_dis", [] { return TabIcon(false, false); }));
  for (const TestCharacter& c : TestCharacters()) {
    const int eyes = std::stoi(c.eyes), mouth = std::stoi(c.mouth);
    // "Charles" is tested first because its initial would otherwise select the letter C; -1 stands
    // for the blob body, while skin "D" gives 3.
    const int letter = c.skin == "Charles" ? -1 : c.skin[0] - 'A';
    // Captures plain numbers, since c refers to a temporary list that ends with the loop.
    plan.push_back(PictureOut("AlphabetTest/Icons/" + c.name, [letter, eyes, mouth] {
      return Fit(Dressed(letter < 0 ? PaintBlobBody() : PaintLetterBody(letter), eyes, mouth), 160, 0.04);
    }));
  }
}

}  // namespace contentgen::art
