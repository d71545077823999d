/*
 * Draws a cartoon character as cairo vector shapes from a CharacterStyle and a pose. MakePose
 * turns a pose kind and frame number into offsets and angles; a Painter then draws the body from
 * back to front, with the origin on the floor between the feet and negative y pointing up. Head
 * parts use their own space, centred on the head and measured in its radius. While drawing, the
 * Painter records where the face landed, and PaintCharacterPortrait reads that after Figure() to
 * crop an icon from the same drawing.
 */
#include "CharacterPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace contentgen::art {
namespace {

struct P {
  double x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double k) { return {a.x * k, a.y * k}; }
double Len(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// As y grows downwards, a positive angle turns clockwise on screen, just as cairo_rotate does. The
// point (0, -1) straight up moves to the right, which is why a positive lean leans right.
P Rot(P a, double ang) {
  return {a.x * std::cos(ang) - a.y * std::sin(ang), a.x * std::sin(ang) + a.y * std::cos(ang)};
}

// How a frame is posed; lengths in pixels, y grows downwards, hands in arm lengths from the shoulder.
struct Pose {
  double dx = 0, dy = 0;
  double lean = 0;  // radians, positive leans to the right
  double stretch = 1;
  double headTilt = 0, headDy = 0;
  double lookX = 0, lookY = 0;
  double mouth = 0;
  double brow = 0;
  // The left hand hangs almost a full arm length down, while the right one is held across the
  // chest, where the microphone is.
  P handL{-0.22, 0.95}, handR{-0.38, 0.2};
  double stepL = 0, stepR = 0;
  double phase = 0;  // 0..1 through the state, for wobbles
};

// Depends on nothing but kind and frame, so the same frame always gives the same picture. The
// values are offsets from a standing figure; each body type decides how strongly it follows them.
Pose MakePose(PoseKind kind, int frame) {
  Pose p;
  if (kind == PoseKind::Idle) {
    // The phase stays below 1 on the last frame, so the loop runs on to frame 0 without showing
    // the same position twice.
    const double ph = static_cast<double>(frame) / kIdleFrames;
    // Runs from 0 up to 1 at the middle of the loop and back. At phase 0.5 the body is 7 pixels
    // lower and 3 percent shorter.
    const double bob = 0.5 - 0.5 * std::cos(2 * M_PI * ph);
    p.dy = 7 * bob;
    p.stretch = 1 - 0.03 * bob;
    p.headDy = 2.5 * bob;
    p.handL = {-0.24 - 0.04 * bob, 0.93};
    p.handR = {-0.38, 0.2 + 0.05 * bob};
    p.phase = ph;
    return p;
  }
  // The first sing frame overshoots and the later ones settle: a lean of 0.2 is drawn as 0.224,
  // 0.2, 0.188 and 0.18.
  static constexpr std::array<double, kSingFrames> kStrength = {1.12, 1.0, 0.94, 0.9};
  static constexpr std::array<double, kSingFrames> kMouth = {1.0, 0.92, 0.84, 0.8};
  // A frame number outside the range holds the first or the last strength instead of reading past
  // the table.
  const double t = kStrength[static_cast<size_t>(std::clamp(frame, 0, kSingFrames - 1))];
  p.mouth = kMouth[static_cast<size_t>(std::clamp(frame, 0, kSingFrames - 1))];
  p.phase = static_cast<double>(frame) / kSingFrames;
  switch (kind) {
    case PoseKind::Left:
      // Body, head and eyes all go to the side of the note, and only the foot on that side steps
      // out. The first frame shifts the body by 16 * 1.12, about 18 pixels.
      p.lean = -0.2 * t;
      p.dx = -16 * t;
      p.handL = {-1.0, -0.12 * t};
      p.handR = {-0.45, 0.05};
      p.headTilt = -0.16 * t;
      p.lookX = -1;
      p.stepL = -22 * t;
      p.mouth *= 0.9;
      break;
    case PoseKind::Down:
      // Lowers the hips while the feet stay on the floor, so the limbs must bend into a crouch.
      // The first frame goes down 44.8 pixels.
      p.dy = 40 * t;
      p.stretch = 0.9;
      p.handL = {-0.62, 0.72};
      p.handR = {0.2, 0.62};
      p.headDy = 8 * t;
      p.lookY = 1;
      p.brow = -0.6;
      p.stepL = -14 * t;
      p.stepR = 14 * t;
      p.mouth *= 0.8;
      break;
    case PoseKind::Up:
      p.dy = -12 * t;
      p.stretch = 1.06;
      // Slightly longer than one arm length (about 1.004), so Arm pulls the hand back to its reach
      // and the arm is drawn nearly straight.
      p.handL = {-0.58, -0.82};
      p.handR = {-0.42, -0.05};
      p.headDy = -6 * t;
      p.headTilt = 0.04;
      p.lookY = -1;
      p.brow = 0.7;
      break;
    case PoseKind::Right:
      p.lean = 0.2 * t;
      p.dx = 16 * t;
      p.handR = {1.0, -0.14 * t};
      p.handL = {0.3, 0.55};
      p.headTilt = 0.16 * t;
      p.lookX = 1;
      p.stepR = 22 * t;
      p.mouth *= 0.9;
      break;
    default:
      break;
  }
  return p;
}

// Elbow or knee of a two-segment limb from a to b with total length len; bend picks the side.
P Joint(P a, P b, double len, double bend) {
  // Both halves of the limb are len / 2 long, so the joint lies above the middle of a-b at the
  // height given by Pythagoras. For len 100 and a distance of 60, that is sqrt(50 * 50 - 30 * 30)
  // = 40 to the side.
  P d = b - a;
  double dist = Len(d);
  // Coinciding ends have no direction, and dividing by their distance below would fail.
  if (dist < 1e-6) return a;
  // An end that is out of reach is pulled in to 99.5 percent of the length, which keeps a slight
  // bend. Only the local b moves; the caller's end point stays where it was.
  if (dist > len * 0.995) {
    b = a + d * (len * 0.995 / dist);
    d = b - a;
    dist = len * 0.995;
  }
  const double h = std::sqrt(std::max(0.0, (len / 2) * (len / 2) - (dist / 2) * (dist / 2)));
  const P mid = a + d * 0.5;
  // For a limb that points straight down, this vector points left, so a bend of +1 pushes the
  // joint left and -1 pushes it right.
  const P perp{-d.y / dist, d.x / dist};
  return mid + perp * (h * bend);
}

// Draws one figure in one pose on a context it does not own. The caller must have put the origin
// on the floor line first. Later shapes cover earlier ones, so the order of calls in each body
// method is what puts parts in front or behind.
class Painter {
 public:
  Painter(cairo_t* cr, const CharacterStyle& s, const Pose& p) : cr_(cr), s_(s), p_(p) {
    // Details are sized for a character 330 pixels tall and scaled from there. At height 165, k_
    // is 0.5 and the outline is 2.75 wide.
    k_ = s.height / 330.0;
    ow_ = 5.5 * k_;
    ink_.outline = ow_;
    // Mixes seven of the style's colours with one pale blue. This changes the Painter's own copy,
    // so the caller's style stays as it was.
    if (s.ghost) {
      for (Rgb* c : {&s_.skin, &s_.shirt, &s_.pants, &s_.shoes, &s_.hairColor, &s_.hatColor, &s_.accent})
        *c = Mix(*c, Hex(0xc8f4ff), 0.45);
    }
  }

  // The aura comes first so that it lies behind whichever body follows.
  void Figure() {
    if (s_.aura) Aura();
    switch (s_.body) {
      case BodyKind::Human:
        Human();
        break;
      case BodyKind::Mascot:
        Mascot();
        break;
      case BodyKind::Spirit:
        Spirit();
        break;
      case BodyKind::Letter:
        Letter();
        break;
      case BodyKind::Toilet:
        Toilet();
        break;
    }
  }

  // A head with face, hair and hat at c with radius r.
  void Head(P c, double r, double tilt) {
    cairo_save(cr_);
    cairo_translate(cr_, c.x, c.y);
    cairo_rotate(cr_, tilt);
    // Must follow the translate and rotate above, as it records the current origin. The parts then
    // go on from back to front: rear hair, ears, skull, face, fringe, hat.
    NoteHead(r);
    HairBack(r);
    Ears(r);
    HeadShape(r);
    Face(r, {0, 0});
    HairFront(r);
    Hat(r);
    cairo_restore(cr_);
  }

  double k() const { return k_; }
  // Where the face was drawn, in frame pixels (for portraits).
  double headX = 0, headY = 0, headR = 0;

 private:
  // Records the current origin as the head centre, with radius r in user units.
  void NoteHead(double r) {
    // Converts to device pixels, so the result no longer depends on the transforms active here.
    // The radius is converted as a vector without the translation, and its length is taken because
    // the head may be rotated.
    double x = 0, y = 0, dx = r, dy = 0;
    cairo_user_to_device(cr_, &x, &y);
    cairo_user_to_device_distance(cr_, &dx, &dy);
    headX = x;
    headY = y;
    headR = std::sqrt(dx * dx + dy * dy);
  }

  // --- shared pieces --------------------------------------------------------------------------

  void Aura() {
    // The glow is centred at half the body height and moves up with a floating body.
    const double cy = -s_.height * 0.5 - (s_.floating ? 30 * k_ : 0);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, cy, s_.height * 0.1, 0, cy, s_.height * 0.62);
    cairo_pattern_add_color_stop_rgba(g, 0, s_.glowColor.r, s_.glowColor.g, s_.glowColor.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, s_.glowColor.r, s_.glowColor.g, s_.glowColor.b, 0.0);
    cairo_set_source(cr_, g);
    cairo_save(cr_);
    // The rectangle ends at y = 0, the floor line. The clip is undone by the restore, so the
    // figure drawn next is not cut.
    cairo_rectangle(cr_, -s_.height, -2 * s_.height, 2 * s_.height, 2 * s_.height);  // not below the floor
    cairo_clip(cr_);
    Ellipse(cr_, 0, cy, s_.height * 0.5, s_.height * 0.62);
    cairo_fill(cr_);
    cairo_restore(cr_);
    // The context holds its own reference to the pattern, so this gives up only the one made here.
    cairo_pattern_destroy(g);
  }

  void Hand(P at, Rgb color, double r) {
    InkShape(
        cr_, [&](cairo_t* cr) { Ellipse(cr, at.x, at.y, r, r * 0.92); }, color, Ink(0.15));
  }

  // The handle passes through the hand, 16 units behind it and 22 in front, and the head sits 6
  // further on in the direction of ang.
  void Mic(P hand, double ang) {
    const P dir{std::cos(ang), std::sin(ang)};
    const P a = hand - dir * (16 * k_), b = hand + dir * (22 * k_);
    InkStroke(
        cr_,
        [&](cairo_t* cr) {
          cairo_move_to(cr, a.x, a.y);
          cairo_line_to(cr, b.x, b.y);
        },
        8 * k_, Hex(0x4a4f5c), ow_ * 0.6);
    const P head = b + dir * (6 * k_);
    InkShape(
        cr_, [&](cairo_t* cr) { Ellipse(cr, head.x, head.y, 9 * k_, 9 * k_); }, Hex(0x2d2f38), Ink(0.2));
    cairo_save(cr_);
    SetColor(cr_, Hex(0x9aa3b5), 0.8);
    cairo_set_line_width(cr_, 1.4 * k_);
    // Three lines across the microphone head, at -3.5, 0 and 3.5 units from its centre.
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr_, head.x - 6 * k_, head.y + i * 3.5 * k_);
      cairo_line_to(cr_, head.x + 6 * k_, head.y + i * 3.5 * k_);
    }
    cairo_stroke(cr_);
    cairo_restore(cr_);
  }

  // Held up towards the mouth, or pointed along the arm when it points right.
  double MicAngle() const { return p_.handR.x > 0.5 ? -0.1 : -M_PI / 2 - 0.35; }

  // Without a microphone the right arm mirrors the left one.
  P RightHand() const {
    // The idle left hand at (-0.24, 0.93) puts the right one at (0.24, 0.93). When the left hand
    // already crosses to the right, or the right arm points outwards, the pose's own right hand is
    // kept.
    return s_.mic ? p_.handR
                  : P{p_.handL.x < 0 && p_.handR.x <= 0.5 ? -p_.handL.x : p_.handR.x,
                      p_.handL.x < 0 && p_.handR.x <= 0.5 ? p_.handL.y : p_.handR.y};
  }

  // Returns a copy, so a part can change its shading without touching the shared outline width in
  // ink_.
  InkStyle Ink(double shade = 0.22, double highlight = 0.28) const {
    InkStyle st = ink_;
    st.shade = shade;
    st.highlight = highlight;
    return st;
  }

  // Both control points lie on the joint, so the limb bends softly towards it without touching it.
  // The middle of the curve is (a + 6j + b) / 8, three quarters of the way from the a-b midpoint
  // to j.
  void Limb(P a, P j, P b, double width, Rgb color) {
    InkStroke(
        cr_,
        [&](cairo_t* cr) {
          cairo_move_to(cr, a.x, a.y);
          cairo_curve_to(cr, j.x, j.y, j.x, j.y, b.x, b.y);
        },
        width, color, ow_ * 0.9);
  }

  // Arm from shoulder sh to hand target (in arm lengths); the sleeve covers the upper half.
  P Arm(P sh, P handRel, double len, double width, bool right) {
    const P target = sh + handRel * len;
    const double bend = right ? 1.0 : -1.0;
    P hand = target;
    // The same 99.5 percent limit as in Joint, applied here as well because the hand drawn and
    // returned must be the end that the elbow was worked out for.
    if (Len(target - sh) > len * 0.995) hand = sh + (target - sh) * (len * 0.995 / Len(target - sh));
    // of the two possible elbows take the one that sticks out sideways and down, away from the face
    const P e1 = Joint(sh, hand, len, bend), e2 = Joint(sh, hand, len, -bend);
    const double side = right ? 1.0 : -1.0;
    // Sideways counts fully and downwards 0.6 times. Positive y is down, so the lower elbow gains;
    // a tie keeps e1.
    auto score = [&](P e) { return side * (e.x - sh.x) + 0.6 * (e.y - sh.y); };
    const P elbow = score(e1) >= score(e2) ? e1 : e2;
    Limb(sh, elbow, hand, width, s_.body == BodyKind::Human ? s_.skin : s_.shirt);
    // Human arms are bare skin with a slightly wider sleeve drawn over the upper half. Other
    // bodies have arms in the shirt colour all the way.
    if (s_.body == BodyKind::Human) {
      InkStroke(
          cr_,
          [&](cairo_t* cr) {
            cairo_move_to(cr, sh.x, sh.y);
            cairo_line_to(cr, elbow.x, elbow.y);
          },
          width * 1.15, s_.shirt, ow_ * 0.9);
    }
    const Rgb glove = s_.head == HeadKind::Animal ? Hex(0xffffff) : (s_.body == BodyKind::Human ? s_.skin : s_.accent);
    Hand(hand, glove, width * 0.78);
    // Callers hang the microphone on this point, which can lie short of the pose's target when the
    // arm could not reach it.
    return hand;
  }

  void Tails(P base) {
    // The first tail goes left and any further one right. Adding i to the phase keeps them from
    // swinging in step; with no tails the loop draws nothing.
    for (int i = 0; i < s_.tails; ++i) {
      const double side = i == 0 ? -1 : 1;
      const double wob = std::sin(2 * M_PI * p_.phase + i) * 8 * k_;
      const P tip = base + P{side * 70 * k_, -60 * k_ + wob};
      InkShape(
          cr_,
          [&](cairo_t* cr) {
            cairo_move_to(cr, base.x - 12 * k_, base.y);
            cairo_curve_to(cr, base.x + side * 30 * k_, base.y + 10 * k_, tip.x, tip.y + 30 * k_, tip.x, tip.y);
            cairo_curve_to(cr, tip.x - side * 30 * k_, tip.y + 10 * k_, base.x + side * 10 * k_, base.y - 30 * k_,
                           base.x + 12 * k_, base.y - 6 * k_);
            cairo_close_path(cr);
          },
          s_.hairColor, Ink());
      InkFill(
          cr_, [&](cairo_t* cr) { Ellipse(cr, tip.x - side * 6 * k_, tip.y + 10 * k_, 14 * k_, 12 * k_); },
          Hex(0xffffff), Ink(0.1, 0));
    }
  }

  // --- bodies ---------------------------------------------------------------------------------

  void Human() {
    // All lengths are fractions of the height, so a figure of any size keeps its proportions. The
    // style scales legs, head and width, and the pose stretches only the torso.
    const double H = s_.height;
    const double legLen = H * 0.3 * s_.legScale;
    const double torsoLen = H * 0.27 * p_.stretch;
    const double headR = H * 0.165 * s_.headScale;
    const double hipW = H * 0.065 * s_.bodyWidth;
    const double shW = H * 0.105 * s_.bodyWidth;
    const double limbW = H * 0.055;
    const double armLen = H * 0.3;
    const double lift = s_.floating ? 34 * k_ + 6 * k_ * std::sin(2 * M_PI * p_.phase) : 0;

    // The hips move with the pose but the feet below take neither dx nor dy. With height 330 and
    // normal legs, the hips stand 99 pixels up; the first Down frame leaves 54.2, and the knees
    // have to give way.
    const P hip{p_.dx, -legLen - lift + p_.dy};
    const P footL{-H * 0.08 + p_.stepL, -lift}, footR{H * 0.08 + p_.stepR, -lift};
    // The same translate and rotate as the torso gets further down, so shoulders and neck stay
    // attached to it when it leans.
    auto rotT = [&](P local) { return hip + Rot(local, p_.lean); };
    const P shL = rotT({-shW, -torsoLen}), shR = rotT({shW, -torsoLen});
    const P neck = rotT({0, -torsoLen - headR * 0.2});
    // The head follows only 60 percent of the lean, which keeps the face more upright than the
    // body.
    const P headC = neck + Rot(P{0, -headR * 0.8 + p_.headDy}, p_.lean * 0.6);

    if (s_.floating) Shadow(H * 0.22);
    else Shadow(H * 0.2);
    // Before legs and torso, so that the tails start behind the body.
    Tails(rotT({0, -torsoLen * 0.1}));
    // legs
    const P hipL = rotT({-hipW, 0}), hipR = rotT({hipW, 0});
    // The legs are taken 2 percent longer than their nominal length, which leaves a slight bend
    // when standing. The opposite signs send the left knee left and the right knee right.
    const P kneeL = Joint(hipL, footL, legLen * 1.02, 1.0), kneeR = Joint(hipR, footR, legLen * 1.02, -1.0);
    const Rgb legColor = s_.female ? s_.skin : s_.pants;
    // legs end at the ankle, so their round caps stay above the ground line
    const P ankle{0, -limbW * 0.6};
    Limb(hipL, kneeL, footL + ankle, limbW * 1.15, legColor);
    Limb(hipR, kneeR, footR + ankle, limbW * 1.15, legColor);
    Shoe(footL, -1, limbW);
    Shoe(footR, 1, limbW);
    // torso
    cairo_save(cr_);
    cairo_translate(cr_, hip.x, hip.y);
    cairo_rotate(cr_, p_.lean);
    // In torso space, with the hips at 0 and the shoulders at -torsoLen. The dress runs past the
    // hips to cover the upper legs, which were drawn first.
    if (s_.female) {
      InkShape(
          cr_,
          [&](cairo_t* cr) {
            cairo_move_to(cr, -shW * 0.8, -torsoLen * 0.95);
            cairo_line_to(cr, shW * 0.8, -torsoLen * 0.95);
            cairo_line_to(cr, hipW * 1.2, -torsoLen * 0.2);
            cairo_curve_to(cr, hipW * 2.8, legLen * 0.3, hipW * 3.0, legLen * 0.45, hipW * 3.2, legLen * 0.5);
            cairo_curve_to(cr, hipW, legLen * 0.6, -hipW, legLen * 0.6, -hipW * 3.2, legLen * 0.5);
            cairo_curve_to(cr, -hipW * 3.0, legLen * 0.45, -hipW * 2.8, legLen * 0.3, -hipW * 1.2, -torsoLen * 0.2);
            cairo_close_path(cr);
          },
          s_.shirt, Ink());
    } else {
      InkShape(
          cr_,
          [&](cairo_t* cr) {
            cairo_move_to(cr, -shW * 1.05, -torsoLen);
            cairo_curve_to(cr, -shW * 0.2, -torsoLen * 1.08, shW * 0.2, -torsoLen * 1.08, shW * 1.05, -torsoLen);
            cairo_curve_to(cr, shW * 1.1, -torsoLen * 0.5, hipW * 1.4, -torsoLen * 0.1, hipW * 1.35, torsoLen * 0.08);
            cairo_curve_to(cr, hipW * 0.4, torsoLen * 0.14, -hipW * 0.4, torsoLen * 0.14, -hipW * 1.35,
                           torsoLen * 0.08);
            cairo_curve_to(cr, -hipW * 1.4, -torsoLen * 0.1, -shW * 1.1, -torsoLen * 0.5, -shW * 1.05, -torsoLen);
            cairo_close_path(cr);
          },
          s_.shirt, Ink());
      // Still inside the torso's transform, which the mark needs, as its coordinates are torso
      // coordinates.
      ShirtMark(shW, hipW, torsoLen);
    }
    cairo_restore(cr_);
    // head and arms
    const bool leftFront = p_.handL.y < 0;  // a raised or pointing arm goes over the head
    if (!leftFront) Arm(shL, p_.handL, armLen, limbW, false);
    // Behind the head, so Head must come after it.
    if (s_.head == HeadKind::Animal && s_.hair == HairKind::Quills) Quills(headC, headR);
    Head(headC, headR, p_.headTilt);
    if (leftFront) Arm(shL, p_.handL, armLen, limbW, false);
    // After the head, because this hand holds the microphone in front of the face.
    const P handR = Arm(shR, RightHand(), armLen, limbW, true);
    if (s_.mic) Mic(handR, MicAngle());
  }

  // The shadow moves with half of the sideways shift, since the feet stay while the body goes.
  void Shadow(double rx) {
    SetColor(cr_, Rgb{0, 0, 0}, 0.18);
    Ellipse(cr_, p_.dx * 0.5, -3, rx, rx * 0.1);
    cairo_fill(cr_);
  }

  void Shoe(P foot, double side, double limbW) {
    // The shoe is shifted outwards by its side and ends 0.2 limb widths below the foot point,
    // which lets it cover the end of the leg.
    InkShape(
        cr_,
        [&](cairo_t* cr) {
          RoundedRect(cr, foot.x - limbW * 0.8 + side * limbW * 0.35, foot.y - limbW * 0.75, limbW * 1.9, limbW * 0.95,
                      limbW * 0.45);
        },
        s_.shoes, Ink(0.2, 0.35));
    if (s_.head == HeadKind::Animal) {
      SetColor(cr_, Hex(0xffffff));
      cairo_rectangle(cr_, foot.x - limbW * 0.1 + side * limbW * 0.3, foot.y - limbW * 0.75, limbW * 0.35,
                      limbW * 0.95);
      cairo_fill(cr_);
    }
  }

  // Called in torso space: y = 0 is the hip line and -torsoLen the shoulder line.
  void ShirtMark(double shW, double hipW, double torsoLen) {
    cairo_save(cr_);
    switch (s_.mark) {
      case ShirtMark::Stripe:
        InkFill(
            cr_, [&](cairo_t* cr) { cairo_rectangle(cr, -shW * 1.2, -torsoLen * 0.55, shW * 2.4, torsoLen * 0.16); },
            s_.accent, Ink(0.1, 0));
        break;
      case ShirtMark::Star:
        InkShape(
            cr_, [&](cairo_t* cr) { Star(cr, 0, -torsoLen * 0.55, 5, shW * 0.2, shW * 0.45, -M_PI / 2); }, s_.accent,
            Ink(0.1, 0.2));
        break;
      case ShirtMark::Collar:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -shW * 0.5, -torsoLen);
              cairo_line_to(cr, 0, -torsoLen * 0.72);
              cairo_line_to(cr, shW * 0.5, -torsoLen);
              cairo_close_path(cr);
            },
            Hex(0xf4f4f4), Ink(0.1, 0));
        // The tie, drawn over the white collar so that its knot hides the collar's tip.
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -shW * 0.1, -torsoLen * 0.78);
              cairo_line_to(cr, shW * 0.1, -torsoLen * 0.78);
              cairo_line_to(cr, shW * 0.14, -torsoLen * 0.3);
              cairo_line_to(cr, 0, -torsoLen * 0.22);
              cairo_line_to(cr, -shW * 0.14, -torsoLen * 0.3);
              cairo_close_path(cr);
            },
            s_.accent, Ink(0.1, 0));
        break;
      case ShirtMark::Vest:
        for (double side : {-1.0, 1.0}) {
          InkShape(
              cr_,
              [&](cairo_t* cr) {
                cairo_move_to(cr, side * shW * 1.0, -torsoLen * 0.98);
                cairo_line_to(cr, side * shW * 0.35, -torsoLen * 0.98);
                cairo_line_to(cr, side * hipW * 0.3, torsoLen * 0.05);
                cairo_line_to(cr, side * hipW * 1.3, torsoLen * 0.05);
                cairo_close_path(cr);
              },
              s_.accent, Ink(0.15, 0));
        }
        break;
      case ShirtMark::None:
        break;
    }
    // belt line
    SetColor(cr_, Tone(s_.pants, -0.25));
    // Reached from every case, None included. It comes last and so covers the lower ends of a
    // vest.
    cairo_rectangle(cr_, -hipW * 1.35, -torsoLen * 0.02, hipW * 2.7, torsoLen * 0.07);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }

  // One rounded body with the face on its upper part instead of a separate head. The body leans
  // and bobs at 60 percent of the pose, and the feet stay on the floor.
  void Mascot() {
    const double H = s_.height;
    const double lean = p_.lean * 0.6;  // wide bodies lean less, or their arms leave the frame
    const double bodyH = H * 0.78 * p_.stretch;
    const double bodyW = H * 0.3 * s_.bodyWidth;
    const double legLen = H * 0.14;
    const double lift = s_.floating ? 40 * k_ + 8 * k_ * std::sin(2 * M_PI * p_.phase) : 0;
    const P base{p_.dx, -legLen - lift + p_.dy * 0.6};
    Shadow(bodyW * 0.9);
    const double limbW = H * 0.065;
    // A floating mascot has no legs at all; only its shadow stays on the ground.
    if (!s_.floating) {
      for (double side : {-1.0, 1.0}) {
        const P hipP = base + Rot(P{side * bodyW * 0.45, -bodyH * 0.02}, lean);
        const P foot{side * bodyW * 0.5 + (side < 0 ? p_.stepL : p_.stepR), 0};
        Limb(hipP, Joint(hipP, foot, legLen * 1.1, -side), foot + P{0, -limbW * 0.7}, limbW * 1.2,
             Tone(s_.shirt, -0.12));
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              Ellipse(cr, foot.x + side * limbW * 0.3, foot.y - limbW * 0.35, limbW * 1.05, limbW * 0.55);
            },
            Tone(s_.shirt, -0.25), Ink());
      }
    }
    cairo_save(cr_);
    cairo_translate(cr_, base.x, base.y);
    cairo_rotate(cr_, lean);
    // Kept as a closure because InkShape takes the outline as a function. The right half is drawn
    // downwards, then its mirror image upwards.
    auto bodyPath = [&](cairo_t* cr) {
      cairo_move_to(cr, 0, -bodyH);
      cairo_curve_to(cr, bodyW * 0.95, -bodyH, bodyW * 1.05, -bodyH * 0.35, bodyW * 1.02, -bodyH * 0.12);
      cairo_curve_to(cr, bodyW * 1.0, bodyH * 0.04, bodyW * 0.5, bodyH * 0.06, 0, bodyH * 0.06);
      cairo_curve_to(cr, -bodyW * 0.5, bodyH * 0.06, -bodyW * 1.0, bodyH * 0.04, -bodyW * 1.02, -bodyH * 0.12);
      cairo_curve_to(cr, -bodyW * 1.05, -bodyH * 0.35, -bodyW * 0.95, -bodyH, 0, -bodyH);
      cairo_close_path(cr);
    };
    const double headR = bodyW * 0.95;
    const P faceC{0, -bodyH * 0.68 + p_.headDy};
    cairo_save(cr_);
    cairo_translate(cr_, faceC.x, faceC.y);
    cairo_rotate(cr_, p_.headTilt * 0.5);
    // Before the body is painted, so that the body covers the base of the ears.
    if (s_.ears) Ears(headR);
    cairo_restore(cr_);
    InkShape(cr_, bodyPath, s_.shirt, Ink());
    // belly patch
    InkFill(
        cr_, [&](cairo_t* cr) { Ellipse(cr, 0, -bodyH * 0.25, bodyW * 0.6, bodyH * 0.22); }, s_.accent, Ink(0.12, 0.2));
    cairo_save(cr_);
    cairo_translate(cr_, faceC.x, faceC.y);
    cairo_rotate(cr_, p_.headTilt * 0.5);
    // The same radius as the face drawn next, so a portrait is framed around that face.
    NoteHead(headR * 0.85);
    Face(headR * 0.85, {0, 0});
    // The hat is sized by the body height, not by the face. The face centre is 0.68 of the body up
    // and a cap's lower edge is 0.4 * 0.4 = 0.16 above it, so the cap sits at 0.84, near the top.
    Hat(bodyH * 0.4);
    cairo_restore(cr_);
    cairo_restore(cr_);
    // The body's transform has been restored, so the shoulders repeat it by hand. Arms are then
    // worked out in the same upright space as in Human.
    const P shL = base + Rot(P{-bodyW * 0.92, -bodyH * 0.42}, lean);
    const P shR = base + Rot(P{bodyW * 0.92, -bodyH * 0.42}, lean);
    Arm(shL, p_.handL, H * 0.24, limbW, false);
    const P handR = Arm(shR, RightHand(), H * 0.24, limbW, true);
    if (s_.mic) Mic(handR, MicAngle());
  }

  void Spirit() {
    const double H = s_.height;
    // Swings between 26 and 46 units above the floor, once per pass through the state.
    const double hover = 36 * k_ + 10 * k_ * std::sin(2 * M_PI * p_.phase);
    const double bodyH = H * 0.82 * p_.stretch;
    const double bodyW = H * 0.27;
    Shadow(bodyW * 0.7);
    const P base{p_.dx, -hover + p_.dy * 0.5};
    cairo_save(cr_);
    cairo_translate(cr_, base.x, base.y);
    cairo_rotate(cr_, p_.lean);
    const double wob = 2 * M_PI * p_.phase;
    auto body = [&](cairo_t* cr) {
      cairo_move_to(cr, 0, -bodyH);
      cairo_curve_to(cr, bodyW * 1.1, -bodyH, bodyW * 1.2, -bodyH * 0.45, bodyW * 0.9, -bodyH * 0.22);
      // wavy smoky hem
      const int waves = 5;
      // Five lobes from right to left, each 0.36 body widths wide. Even ones hang lower than odd
      // ones, and the sine term moves each at a different moment. The last ends at the left side,
      // where the closing curve goes up.
      for (int i = 0; i < waves; ++i) {
        const double x0 = bodyW * 0.9 - (bodyW * 1.8) * i / waves;
        const double x1 = bodyW * 0.9 - (bodyW * 1.8) * (i + 1) / waves;
        const double dip = (i % 2 == 0 ? 0.02 : -0.08) * bodyH + std::sin(wob + i) * 6 * k_;
        cairo_curve_to(cr, x0 - bodyW * 0.1, dip, x1 + bodyW * 0.1, dip, x1, -bodyH * 0.12 + (i % 2) * bodyH * 0.05);
      }
      cairo_curve_to(cr, -bodyW * 1.2, -bodyH * 0.45, -bodyW * 1.1, -bodyH, 0, -bodyH);
      cairo_close_path(cr);
    };
    InkShape(cr_, body, s_.shirt, Ink(0.35, 0.12));
    // wisps
    for (int i = 0; i < 3; ++i) {
      // Steps of 2.1 radians are about a third of a turn, so the three wisps spread out around the
      // body. They sit at 0.35, 0.55 and 0.75 of its height.
      const double a = wob + i * 2.1;
      SetColor(cr_, Tone(s_.shirt, 0.25), 0.5);
      Ellipse(cr_, std::cos(a) * bodyW * 0.7, -bodyH * (0.35 + 0.2 * i), bodyW * 0.12, bodyW * 0.06);
      cairo_fill(cr_);
    }
    const double faceR = bodyW * 0.85;
    cairo_translate(cr_, 0, -bodyH * 0.62 + p_.headDy);
    cairo_rotate(cr_, p_.headTilt * 0.6);
    // Records a slightly smaller radius than the face is drawn with, which makes the portrait crop
    // a little tighter.
    NoteHead(faceR * 0.9);
    Face(faceR, {0, 0});
    cairo_restore(cr_);
    // clawed wisp arms
    const P shL = base + Rot(P{-bodyW * 0.95, -bodyH * 0.45}, p_.lean);
    const P shR = base + Rot(P{bodyW * 0.95, -bodyH * 0.45}, p_.lean);
    for (int side = 0; side < 2; ++side) {
      const P sh = side == 0 ? shL : shR;
      const P rel = side == 0 ? p_.handL : RightHand();
      const P tip = sh + rel * (H * 0.3);
      const P mid = Joint(sh, tip, H * 0.3, side == 0 ? -1 : 1);
      InkStroke(
          cr_,
          [&](cairo_t* cr) {
            cairo_move_to(cr, sh.x, sh.y);
            cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, tip.x, tip.y);
          },
          H * 0.045, s_.shirt, ow_ * 0.9);
      // Three claws, fanned 0.45 radians to each side of the direction in which the forearm
      // arrives at the tip.
      for (int f = -1; f <= 1; ++f) {
        const P dir = tip - mid;
        const double ang = std::atan2(dir.y, dir.x) + f * 0.45;
        const P end = tip + P{std::cos(ang), std::sin(ang)} * (16 * k_);
        InkStroke(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, tip.x, tip.y);
              cairo_line_to(cr, end.x, end.y);
            },
            5 * k_, Tone(s_.shirt, 0.1), ow_ * 0.5);
      }
    }
  }

  void Letter() {
    const double H = s_.height;
    const double legLen = H * 0.13;
    const P base{p_.dx, -legLen + p_.dy * 0.6};
    const double limbW = H * 0.05;
    Shadow(H * 0.2);
    for (double side : {-1.0, 1.0}) {
      const P hipP = base + P{side * H * 0.07, 0};
      const P foot{side * H * 0.09 + (side < 0 ? p_.stepL : p_.stepR), 0};
      Limb(hipP, Joint(hipP, foot, legLen * 1.1, -side), foot + P{0, -limbW * 0.6}, limbW, Hex(0x2b2533));
      InkShape(
          cr_,
          [&](cairo_t* cr) {
            Ellipse(cr, foot.x + side * limbW * 0.4, foot.y - limbW * 0.4, limbW * 1.1, limbW * 0.6);
          },
          Hex(0x2b2533), Ink(0.1, 0.3));
    }
    // The glyph, from the bold font, scaled to the body height.
    cairo_save(cr_);
    cairo_translate(cr_, base.x, base.y);
    cairo_rotate(cr_, p_.lean);
    // The origin is at the hips here, so stretching the glyph moves its top and leaves its lower
    // edge in place.
    cairo_scale(cr_, 1.0, p_.stretch);
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const std::string glyph(1, s_.letter);
    cairo_set_font_size(cr_, 100);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, glyph.c_str(), &ext);
    const double bodyH = H * 0.8;
    // Measured at font size 100 and then scaled to 0.8 of the height, so every letter is equally
    // tall whatever its shape. The lower limit of 1 avoids dividing by zero for a glyph without
    // ink.
    const double sc = bodyH / std::max(1.0, ext.height);
    auto path = [&](cairo_t* cr) {
      cairo_save(cr);
      cairo_scale(cr, sc, sc);
      // Centres the ink horizontally and rests its lowest point on y = 0. With a y_bearing of -74
      // and a height of 88, the baseline goes to -14, so a tail below the baseline stays above the
      // legs.
      cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, -ext.y_bearing - ext.height);
      cairo_set_font_size(cr, 100);
      cairo_text_path(cr, glyph.c_str());
      cairo_restore(cr);
    };
    InkStyle st = Ink(0.25, 0.3);
    st.outline = ow_ * 1.2;
    InkShape(cr_, path, s_.shirt, st);
    const double glyphW = ext.width * sc;
    cairo_translate(cr_, -glyphW * 0.1, -bodyH * 0.8 + p_.headDy);
    cairo_rotate(cr_, p_.headTilt * 0.5);
    // Wider than the face drawn below it (0.24 against 0.2 of the height), so a portrait shows
    // more of the letter around the eyes.
    NoteHead(H * 0.24);
    Face(H * 0.2, {0, 0});
    cairo_restore(cr_);
    // The glyph's transform is gone, so the shoulders apply the lean themselves, as fractions of
    // the glyph's real width.
    const P shL = base + Rot(P{-glyphW * 0.4, -bodyH * 0.45}, p_.lean);
    const P shR = base + Rot(P{glyphW * 0.3, -bodyH * 0.45}, p_.lean);
    for (int side = 0; side < 2; ++side) {
      const P sh = side == 0 ? shL : shR;
      const P rel = side == 0 ? p_.handL : RightHand();
      const P hand = sh + rel * (H * 0.26);
      Limb(sh, Joint(sh, hand, H * 0.26, side == 0 ? -1 : 1), hand, limbW * 0.8, Hex(0x2b2533));
      Hand(hand, Hex(0xffffff), limbW * 0.7);
      if (side == 1 && s_.mic) Mic(hand, MicAngle());
    }
  }

  // The bowl never moves; neck and head carry the whole pose. There are no arms, so the microphone
  // setting has no effect here.
  void Toilet() {
    const double H = s_.height;
    const double rimY = -H * 0.42;
    const double bowlW = H * 0.3;
    Shadow(bowlW);
    // tank and lid behind
    InkShape(
        cr_, [&](cairo_t* cr) { RoundedRect(cr, -bowlW * 0.8, rimY - H * 0.36, bowlW * 1.6, H * 0.3, 10 * k_); },
        Hex(0xf2f4f7), Ink(0.15, 0.35));
    InkShape(
        cr_, [&](cairo_t* cr) { Ellipse(cr, 0, rimY - H * 0.2, bowlW * 0.95, H * 0.2); }, Hex(0xe6eaf0),
        Ink(0.15, 0.3));
    // neck and head rising out of the bowl
    const double neckLen = H * 0.16 * p_.stretch - p_.dy * 0.9;
    // The shift is multiplied by 2.6 because no body leans along with it: 18 pixels become about
    // 47.
    const P headC{p_.dx * 2.6, rimY - neckLen - H * 0.14};
    InkStroke(
        cr_,
        [&](cairo_t* cr) {
          cairo_move_to(cr, 0, rimY + 4 * k_);
          cairo_curve_to(cr, 0, rimY - neckLen * 0.5, headC.x, rimY - neckLen * 0.5, headC.x, headC.y);
        },
        H * 0.1, s_.skin, ow_);
    // bowl front
    InkShape(
        cr_,
        [&](cairo_t* cr) {
          cairo_move_to(cr, -bowlW, rimY);
          cairo_curve_to(cr, -bowlW, rimY + H * 0.22, -bowlW * 0.4, rimY + H * 0.26, -bowlW * 0.35, -H * 0.12);
          cairo_line_to(cr, -bowlW * 0.5, 0);
          cairo_line_to(cr, bowlW * 0.5, 0);
          cairo_line_to(cr, bowlW * 0.35, -H * 0.12);
          cairo_curve_to(cr, bowlW * 0.4, rimY + H * 0.26, bowlW, rimY + H * 0.22, bowlW, rimY);
          cairo_close_path(cr);
        },
        Hex(0xf7f8fa), Ink(0.18, 0.4));
    InkShape(
        cr_, [&](cairo_t* cr) { Ellipse(cr, 0, rimY, bowlW * 1.02, H * 0.05); }, Hex(0xdfe4ea), Ink(0.1, 0.2));
    Head(headC, H * 0.19 * s_.headScale, p_.headTilt + p_.lean * 1.5);
  }

  // The rear spikes only. HairFront adds the tuft on the forehead, so both are needed for the
  // whole hairstyle.
  void Quills(P c, double r) {
    cairo_save(cr_);
    cairo_translate(cr_, c.x, c.y);
    cairo_rotate(cr_, p_.headTilt);
    InkShape(
        cr_,
        [&](cairo_t* cr) {
          cairo_move_to(cr, -r * 0.6, -r * 0.6);
          const int n = 4;
          // Four spikes at angles -2.6, -1.9, -1.2 and -0.5. Each has an outer tip and, 0.35
          // radians further on, a notch close to the head.
          for (int i = 0; i < n; ++i) {
            const double a = -2.6 + i * 0.7;
            cairo_line_to(cr, std::cos(a) * r * 1.9 + r * 0.5, std::sin(a) * r * 1.1 + r * 0.2);
            cairo_line_to(cr, std::cos(a + 0.35) * r * 0.9 + r * 0.2, std::sin(a + 0.35) * r * 0.8);
          }
          cairo_line_to(cr, r * 0.5, r * 0.6);
          cairo_close_path(cr);
        },
        s_.hairColor, Ink());
    cairo_restore(cr_);
  }

  // --- head parts (drawn in head space: centre (0,0), radius r) -------------------------------

  void HairBack(double r) {
    const Rgb hc = s_.hairColor;
    // Only styles with hair behind the head have a case here. The others are drawn completely by
    // HairFront, or by Quills before the head.
    switch (s_.hair) {
      case HairKind::Long:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r * 1.1, -r * 0.2);
              cairo_curve_to(cr, -r * 1.25, r * 1.2, -r * 1.1, r * 1.9, -r * 0.6, r * 2.0);
              cairo_line_to(cr, r * 0.6, r * 2.0);
              cairo_curve_to(cr, r * 1.1, r * 1.9, r * 1.25, r * 1.2, r * 1.1, -r * 0.2);
              cairo_curve_to(cr, r * 1.1, -r * 1.3, -r * 1.1, -r * 1.3, -r * 1.1, -r * 0.2);
              cairo_close_path(cr);
            },
            hc, Ink());
        break;
      case HairKind::Afro:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              // Nine puffs in steps of an eighth of pi, from the left side over the top to the
              // right. The large ellipse fills the space between them.
              for (int i = 0; i < 9; ++i) {
                const double a = -M_PI + i * M_PI / 8;
                Ellipse(cr, std::cos(a) * r * 1.05, std::sin(a) * r * 0.95 - r * 0.15, r * 0.42, r * 0.42);
              }
              Ellipse(cr, 0, -r * 0.3, r * 1.15, r * 0.95);
            },
            hc, Ink(0.18, 0.15));
        break;
      case HairKind::Ponytail:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, r * 0.7, -r * 0.7);
              cairo_curve_to(cr, r * 1.9, -r * 0.9, r * 1.9, r * 0.8, r * 1.3, r * 1.4);
              cairo_curve_to(cr, r * 1.4, r * 0.6, r * 1.1, -r * 0.1, r * 0.8, -r * 0.2);
              cairo_close_path(cr);
            },
            hc, Ink());
        break;
      case HairKind::Buns:
        for (double side : {-1.0, 1.0})
          InkShape(
              cr_, [&](cairo_t* cr) { Ellipse(cr, side * r * 0.8, -r * 0.85, r * 0.38, r * 0.38); }, hc, Ink());
        break;
      default:
        break;
    }
  }

  void Ears(double r) {
    // Pointed ears for animal heads and for mascots that have them. The early return keeps the
    // round ears below from being added as well.
    if (s_.head == HeadKind::Animal || (s_.body == BodyKind::Mascot && s_.ears)) {
      const Rgb fur = s_.head == HeadKind::Animal ? s_.hairColor : s_.shirt;
      for (double side : {-1.0, 1.0}) {
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, side * r * 0.25, -r * 0.8);
              cairo_line_to(cr, side * r * 0.85, -r * 1.55);
              cairo_line_to(cr, side * r * 0.95, -r * 0.45);
              cairo_close_path(cr);
            },
            fur, Ink());
        InkFill(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, side * r * 0.45, -r * 0.8);
              cairo_line_to(cr, side * r * 0.8, -r * 1.3);
              cairo_line_to(cr, side * r * 0.85, -r * 0.7);
              cairo_close_path(cr);
            },
            Hex(0xffb3c1), Ink(0, 0));
      }
      return;
    }
    // Letters, spirits and plain mascots get no ears, and neither does a device head.
    if (s_.body != BodyKind::Human && s_.body != BodyKind::Toilet) return;
    if (s_.head == HeadKind::Device) return;
    for (double side : {-1.0, 1.0})
      InkShape(
          cr_, [&](cairo_t* cr) { Ellipse(cr, side * r * 0.98, r * 0.08, r * 0.2, r * 0.26); }, s_.skin, Ink(0.2, 0));
  }

  void HeadShape(double r) {
    switch (s_.head) {
      case HeadKind::Device:
        InkShape(
            cr_, [&](cairo_t* cr) { RoundedRect(cr, -r * 1.05, -r * 0.9, r * 2.1, r * 1.75, r * 0.25); },
            s_.key.find("cup") != std::string::npos ? s_.skin : Hex(0x3a3f4b), Ink(0.25, 0.25));
        break;
      case HeadKind::Skull:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r, 0);
              cairo_curve_to(cr, -r, -r * 1.3, r, -r * 1.3, r, 0);
              cairo_curve_to(cr, r, r * 0.55, r * 0.55, r * 0.95, 0, r * 0.95);
              cairo_curve_to(cr, -r * 0.55, r * 0.95, -r, r * 0.55, -r, 0);
              cairo_close_path(cr);
            },
            s_.skin, Ink(0.15, 0.3));
        break;
      case HeadKind::Animal:
        InkShape(
            cr_, [&](cairo_t* cr) { Ellipse(cr, 0, 0, r * 1.02, r * 0.96); }, s_.hairColor, Ink());
        // A muzzle patch centred at 0.42 r, just above the mouth line at 0.48 r, so the mouth lies
        // on the lighter area.
        InkFill(
            cr_, [&](cairo_t* cr) { Ellipse(cr, 0, r * 0.42, r * 0.62, r * 0.45); }, s_.skin, Ink(0.1, 0.15));
        break;
      case HeadKind::Round:
        InkShape(
            cr_, [&](cairo_t* cr) { Ellipse(cr, 0, 0, r, r * 0.95); }, s_.skin, Ink(0.16, 0.25));
        break;
    }
  }

  void Eye(P c, double rx, double ry, P look, bool single) {
    const EyeKind kind = s_.eyes;
    // Black sockets with one glowing dot. Spirits in the dark style go on to their own branch
    // instead, unless their eyes are of the Void kind.
    if (kind == EyeKind::Void || (s_.dark && s_.body != BodyKind::Spirit)) {
      SetColor(cr_, Hex(0x0c0a10));
      Ellipse(cr_, c.x, c.y, rx, ry);
      cairo_fill(cr_);
      const Rgb glow = s_.dark ? s_.eye : Hex(0xffffff);
      SetColor(cr_, glow);
      Ellipse(cr_, c.x + look.x * rx * 0.3, c.y + look.y * ry * 0.3, rx * 0.32, rx * 0.32);
      cairo_fill(cr_);
      return;
    }
    if (s_.body == BodyKind::Spirit) {
      // glowing white eyes with tiny pupils
      SetColor(cr_, s_.eye, 0.35);
      Ellipse(cr_, c.x, c.y, rx * 1.35, ry * 1.35);
      cairo_fill(cr_);
      InkShape(
          cr_, [&](cairo_t* cr) { Ellipse(cr, c.x, c.y, rx, ry); }, s_.eye, Ink(0, 0));
      SetColor(cr_, Hex(0x0c0a10));
      // A single eye gets the larger pupil, 0.3 instead of 0.22 of the eye's size.
      Ellipse(cr_, c.x + look.x * rx * 0.45, c.y + look.y * ry * 0.4, rx * (single ? 0.3 : 0.22),
              ry * (single ? 0.3 : 0.22));
      cairo_fill(cr_);
      return;
    }
    InkShape(
        cr_, [&](cairo_t* cr) { Ellipse(cr, c.x, c.y, rx, ry); }, Hex(0xffffff), Ink(0.08, 0));
    // The smaller axis sets the iris size. A plain eye of a pair has rx = 0.2 r, so the iris is
    // 0.124 r and moves at most 0.07 r for a look of 1; its edge, at 0.194 r, stays inside the
    // white.
    const double ir = std::min(rx, ry) * (kind == EyeKind::Cute ? 0.78 : 0.62);
    const P pc{c.x + look.x * rx * 0.35, c.y + look.y * ry * 0.3};
    SetColor(cr_, s_.eye);
    Ellipse(cr_, pc.x, pc.y, ir, ir * 1.08);
    cairo_fill(cr_);
    SetColor(cr_, Hex(0x0c0a10));
    Ellipse(cr_, pc.x, pc.y, ir * 0.55, ir * 0.6);
    cairo_fill(cr_);
    SetColor(cr_, Hex(0xffffff));
    Ellipse(cr_, pc.x - ir * 0.35, pc.y - ir * 0.4, ir * 0.28, ir * 0.28);
    cairo_fill(cr_);
  }

  void Face(double r, P look0) {
    // A full side look from the pose is -1 or 1, and look0 is added on top. The eyes scale it to
    // their own size.
    const P look{p_.lookX + look0.x, p_.lookY + look0.y};
    // Only device heads on human bodies take this path; on any other body the ordinary face is
    // drawn.
    if (s_.head == HeadKind::Device && s_.body == BodyKind::Human) {
      DeviceFace(r, look);
      return;
    }
    const bool single = s_.eyeCount == 1;
    const double ex = r * 0.4, ey = -r * 0.08;
    // A single eye is enlarged to fill the space of two.
    const double erx = r * (s_.eyes == EyeKind::Cute ? 0.24 : 0.2) * (single ? 1.6 : 1.0);
    const double ery = r * (s_.eyes == EyeKind::Cute ? 0.3 : 0.26) * (single ? 1.5 : 1.0);
    if (single) {
      Eye({0, ey - r * 0.1}, erx, ery, look, true);
    } else {
      Eye({-ex, ey}, erx, ery, look, false);
      Eye({ex, ey}, erx, ery, look, false);
    }
    if (s_.eyes == EyeKind::Glasses) {
      cairo_save(cr_);
      SetColor(cr_, Hex(0x1b1b24));
      cairo_set_line_width(cr_, ow_ * 0.7);
      Ellipse(cr_, -ex, ey, erx * 1.35, ery * 1.15);
      Ellipse(cr_, ex, ey, erx * 1.35, ery * 1.15);
      cairo_stroke(cr_);
      // The bridge joins the inner edges of the two lenses, from -0.13 r to 0.13 r for a pair of
      // eyes.
      cairo_move_to(cr_, -ex + erx * 1.35, ey);
      cairo_line_to(cr_, ex - erx * 1.35, ey);
      cairo_stroke(cr_);
      cairo_restore(cr_);
    }
    // brows
    if (s_.head != HeadKind::Skull && s_.body != BodyKind::Spirit) {
      const double frown = (s_.angry || s_.eyes == EyeKind::Angry ? 1.0 : 0.0) - p_.brow * 0.6;
      cairo_save(cr_);
      SetColor(cr_,
               s_.body == BodyKind::Human || s_.body == BodyKind::Toilet ? Tone(s_.hairColor, -0.35) : s_.lightInk());
      cairo_set_line_width(cr_, r * 0.09);
      for (double side : {-1.0, 1.0}) {
        // A single eye gets one centred brow, so the second pass is left out.
        if (single && side > 0) break;
        const double bx = single ? 0 : side * ex;
        const double by = ey - ery - r * 0.12 - p_.brow * r * 0.06;
        cairo_move_to(cr_, bx - side * erx * 1.0, by - frown * r * 0.02);
        cairo_line_to(cr_, bx + side * erx * 0.9, by + frown * r * 0.12);
      }
      cairo_stroke(cr_);
      cairo_restore(cr_);
    }
    if (s_.blush) {
      SetColor(cr_, Hex(0xff7aa0), 0.35);
      Ellipse(cr_, -ex * 1.25, r * 0.3, r * 0.16, r * 0.09);
      Ellipse(cr_, ex * 1.25, r * 0.3, r * 0.16, r * 0.09);
      cairo_fill(cr_);
    }
    Mouth(r);
  }

  void Mouth(double r) {
    const double my = r * 0.48;
    const bool grin = s_.body == BodyKind::Spirit;
    const double mw = r * (grin ? 0.62 : 0.34);
    cairo_save(cr_);
    // Idle poses leave the mouth at 0 and get a closed line. The smallest singing value is 0.8 *
    // 0.8 = 0.64, so a singing mouth is always drawn open.
    if (p_.mouth < 0.05) {
      if (grin) {
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -mw, my - r * 0.06);
              cairo_curve_to(cr, -mw * 0.4, my + r * 0.22, mw * 0.4, my + r * 0.22, mw, my - r * 0.06);
              cairo_curve_to(cr, mw * 0.4, my + r * 0.06, -mw * 0.4, my + r * 0.06, -mw, my - r * 0.06);
              cairo_close_path(cr);
            },
            Hex(0xfafafa), Ink(0, 0));
      } else {
        SetColor(cr_, InkStyle{}.ink);
        cairo_set_line_width(cr_, r * 0.07);
        cairo_move_to(cr_, -mw * 0.8, my - r * 0.02);
        cairo_curve_to(cr_, -mw * 0.3, my + r * 0.12, mw * 0.3, my + r * 0.12, mw * 0.8, my - r * 0.02);
        cairo_stroke(cr_);
      }
      // The early return has to undo the save at the top, or the contexts' save stack would no
      // longer match for the caller.
      cairo_restore(cr_);
      return;
    }
    const double open = r * (grin ? 0.42 : 0.34) * p_.mouth;
    auto shape = [&](cairo_t* cr) {
      cairo_move_to(cr, -mw, my - open * 0.25);
      cairo_curve_to(cr, -mw * 0.5, my - open * 0.45, mw * 0.5, my - open * 0.45, mw, my - open * 0.25);
      cairo_curve_to(cr, mw * 0.9, my + open, -mw * 0.9, my + open, -mw, my - open * 0.25);
      cairo_close_path(cr);
    };
    InkShape(cr_, shape, Hex(0x4a0f1e), Ink(0, 0));
    cairo_save(cr_);
    // The outline is traced again to serve as a clip, so tongue and teeth cannot stick out of the
    // mouth. The inner restore removes the clip.
    shape(cr_);
    cairo_clip(cr_);
    SetColor(cr_, Hex(0xff6f8e));
    Ellipse(cr_, 0, my + open * 0.75, mw * 0.55, open * 0.4);
    cairo_fill(cr_);
    SetColor(cr_, Hex(0xffffff));
    if (grin) {
      // a row of pointed teeth
      cairo_move_to(cr_, -mw, my - open * 0.5);
      const int n = 7;
      // A zigzag of seven teeth. The roots are 2 * mw / 7 apart, and each tip lies half a step, mw
      // / 7, to the right of its root. At i = n only the closing root is added.
      for (int i = 0; i <= n; ++i) {
        const double x = -mw + 2 * mw * i / n;
        cairo_line_to(cr_, x, my - open * 0.35);
        if (i < n) cairo_line_to(cr_, x + mw / n, my + open * 0.05);
      }
      cairo_line_to(cr_, mw, my - open * 0.5);
      cairo_close_path(cr_);
      cairo_fill(cr_);
    } else {
      cairo_rectangle(cr_, -mw, my - open * 0.6, 2 * mw, open * 0.35);
      cairo_fill(cr_);
    }
    cairo_restore(cr_);
    cairo_restore(cr_);
  }

  void DeviceFace(double r, P look) {
    const bool cup = s_.key.find("cup") != std::string::npos;
    if (cup) {
      // a cup-shaped head: rim, straw and a cartoon face
      InkShape(
          cr_, [&](cairo_t* cr) { Ellipse(cr, 0, -r * 0.85, r * 1.0, r * 0.22); }, Hex(0x6b3b1f), Ink(0.1, 0.2));
      InkStroke(
          cr_,
          [&](cairo_t* cr) {
            cairo_move_to(cr, r * 0.2, -r * 0.9);
            cairo_line_to(cr, r * 0.7, -r * 1.6);
          },
          r * 0.14, Hex(0xe8303a), ow_ * 0.7);
      Eye({-r * 0.38, -r * 0.1}, r * 0.2, r * 0.28, look, false);
      Eye({r * 0.38, -r * 0.1}, r * 0.2, r * 0.28, look, false);
      Mouth(r);
      return;
    }
    // a camera or speaker head: a big lens that looks around and a grille that "sings"
    InkShape(
        cr_, [&](cairo_t* cr) { Ellipse(cr, look.x * r * 0.1, -r * 0.1 + look.y * r * 0.08, r * 0.58, r * 0.58); },
        Hex(0x1a1d24), Ink(0, 0));
    // The inner lens moves 0.15 r with the look and the outer one 0.1 r, so the difference makes
    // the device seem to turn its gaze.
    InkShape(
        cr_, [&](cairo_t* cr) { Ellipse(cr, look.x * r * 0.15, -r * 0.1 + look.y * r * 0.1, r * 0.36, r * 0.36); },
        Hex(0x3c6ff0), Ink(0.2, 0.5));
    SetColor(cr_, Hex(0xff3b3b));
    Ellipse(cr_, r * 0.75, -r * 0.65, r * 0.09, r * 0.09);
    cairo_fill(cr_);
    // The lower limit keeps the grille visible when the mouth is closed: 0.3 * 0.12 + 0.06 gives a
    // height of about 0.1 r, against 0.36 r when fully open.
    const double open = std::max(0.12, p_.mouth);
    InkShape(
        cr_, [&](cairo_t* cr) { RoundedRect(cr, -r * 0.5, r * 0.5, r * 1.0, r * 0.3 * open + r * 0.06, r * 0.05); },
        Hex(0x111318), Ink(0, 0));
  }

  void HairFront(double r) {
    const Rgb hc = s_.hairColor;
    switch (s_.hair) {
      case HairKind::Spiky:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r * 1.05, -r * 0.05);
              const int n = 6;
              // Six spikes from the left side over the top to the right. Each has a root at a0 and
              // a tip half a step later, and the tips of the first three are pushed left, the
              // others right.
              for (int i = 0; i < n; ++i) {
                const double a0 = M_PI + M_PI * i / n, a1 = M_PI + M_PI * (i + 0.5) / n;
                cairo_line_to(cr, std::cos(a0) * r * 1.02, std::sin(a0) * r * 0.98 - r * 0.05);
                cairo_line_to(cr, std::cos(a1) * r * 1.55 + (i < n / 2 ? -r * 0.2 : r * 0.2), std::sin(a1) * r * 1.45);
              }
              cairo_line_to(cr, r * 1.05, -r * 0.05);
              cairo_curve_to(cr, r * 0.7, -r * 0.55, r * 0.2, -r * 0.35, 0, -r * 0.6);
              cairo_curve_to(cr, -r * 0.3, -r * 0.35, -r * 0.7, -r * 0.55, -r * 1.05, -r * 0.05);
              cairo_close_path(cr);
            },
            hc, Ink());
        break;
      // Four styles share this fringe. Only the bob pulls its sides down to 0.55 r; the others
      // stop at 0.1 r because HairBack draws the rest or there is none.
      case HairKind::Bob:
      case HairKind::Long:
      case HairKind::Ponytail:
      case HairKind::Buns:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r * 1.08, r * (s_.hair == HairKind::Bob ? 0.55 : 0.1));
              cairo_curve_to(cr, -r * 1.2, -r * 1.35, r * 1.2, -r * 1.35, r * 1.08,
                             r * (s_.hair == HairKind::Bob ? 0.55 : 0.1));
              cairo_curve_to(cr, r * 0.85, -r * 0.2, r * 0.5, -r * 0.5, r * 0.1, -r * 0.42);
              cairo_line_to(cr, -r * 0.1, -r * 0.2);
              cairo_line_to(cr, -r * 0.25, -r * 0.48);
              cairo_curve_to(cr, -r * 0.7, -r * 0.5, -r * 0.9, -r * 0.2, -r * 1.08,
                             r * (s_.hair == HairKind::Bob ? 0.55 : 0.1));
              cairo_close_path(cr);
            },
            hc, Ink());
        break;
      case HairKind::Mohawk:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r * 0.22, -r * 0.75);
              // Five tips fan out from -0.3 r to 0.3 r. The middle one is the highest at 1.55 r,
              // and the outermost reach 1.31 r.
              for (int i = 0; i < 5; ++i) {
                const double x = -r * 0.2 + r * 0.1 * i;
                cairo_line_to(cr, x - r * 0.1 + r * 0.05 * i, -r * 1.55 + std::abs(i - 2) * r * 0.12);
                cairo_line_to(cr, x + r * 0.08, -r * 0.95);
              }
              cairo_line_to(cr, r * 0.22, -r * 0.75);
              cairo_close_path(cr);
            },
            hc, Ink());
        break;
      case HairKind::Curly:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              // Seven curls in steps of pi / 6, with both ends included, so there is one at each
              // temple.
              for (int i = 0; i < 7; ++i) {
                const double a = M_PI + M_PI * i / 6;
                Ellipse(cr, std::cos(a) * r * 0.9, std::sin(a) * r * 0.85 - r * 0.1, r * 0.3, r * 0.28);
              }
            },
            hc, Ink(0.15, 0.15));
        break;
      case HairKind::Afro:
        // Only the band over the forehead; the volume behind the head was drawn by HairBack.
        InkFill(
            cr_, [&](cairo_t* cr) { Ellipse(cr, 0, -r * 0.8, r * 0.9, r * 0.35); }, hc, Ink(0.1, 0.1));
        break;
      case HairKind::Quills:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r * 0.7, -r * 0.55);
              cairo_line_to(cr, -r * 0.2, -r * 1.35);
              cairo_line_to(cr, 0, -r * 0.7);
              cairo_line_to(cr, r * 0.45, -r * 1.3);
              cairo_line_to(cr, r * 0.6, -r * 0.6);
              cairo_curve_to(cr, r * 0.2, -r * 0.8, -r * 0.3, -r * 0.8, -r * 0.7, -r * 0.55);
              cairo_close_path(cr);
            },
            hc, Ink());
        break;
      case HairKind::None:
        break;
    }
  }

  // Drawn in head space after the hair, so a hat covers it. Most shapes start around 0.4 to 0.9 r
  // above the centre, and r need not be the real head radius, as Mascot shows.
  void Hat(double r) {
    const Rgb c = s_.hatColor;
    switch (s_.hat) {
      case HatKind::Cap:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r * 0.95, -r * 0.4);
              cairo_curve_to(cr, -r * 1.0, -r * 1.3, r * 1.0, -r * 1.3, r * 0.95, -r * 0.4);
              cairo_close_path(cr);
            },
            c, Ink());
        InkShape(
            cr_, [&](cairo_t* cr) { RoundedRect(cr, -r * 0.4, -r * 1.0, r * 0.8, r * 0.45, r * 0.12); }, Hex(0xffffff),
            Ink(0.1, 0));
        // The visor points to the right only, which gives the cap a side.
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, r * 0.6, -r * 0.48);
              cairo_curve_to(cr, r * 1.1, -r * 0.62, r * 1.55, -r * 0.5, r * 1.6, -r * 0.34);
              cairo_curve_to(cr, r * 1.3, -r * 0.28, r * 0.9, -r * 0.3, r * 0.6, -r * 0.34);
              cairo_close_path(cr);
            },
            Tone(c, -0.1), Ink());
        break;
      case HatKind::Beanie:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r * 1.0, -r * 0.35);
              cairo_curve_to(cr, -r * 1.05, -r * 1.45, r * 1.05, -r * 1.45, r * 1.0, -r * 0.35);
              cairo_close_path(cr);
            },
            c, Ink());
        InkShape(
            cr_, [&](cairo_t* cr) { RoundedRect(cr, -r * 1.05, -r * 0.55, r * 2.1, r * 0.3, r * 0.12); }, Tone(c, 0.35),
            Ink(0.1, 0));
        InkShape(
            cr_, [&](cairo_t* cr) { Ellipse(cr, 0, -r * 1.22, r * 0.2, r * 0.2); }, Tone(c, 0.5), Ink(0.1, 0.3));
        break;
      case HatKind::TopHat:
        InkShape(
            cr_, [&](cairo_t* cr) { RoundedRect(cr, -r * 0.6, -r * 1.75, r * 1.2, r * 1.05, r * 0.1); }, Hex(0x22202a),
            Ink());
        // The band is the only part of a top hat that takes the hat colour.
        InkFill(
            cr_, [&](cairo_t* cr) { cairo_rectangle(cr, -r * 0.6, -r * 0.98, r * 1.2, r * 0.16); }, c, Ink(0, 0));
        InkShape(
            cr_, [&](cairo_t* cr) { Ellipse(cr, 0, -r * 0.72, r * 1.0, r * 0.16); }, Hex(0x22202a), Ink());
        break;
      case HatKind::Crown:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r * 0.65, -r * 0.75);
              cairo_line_to(cr, -r * 0.75, -r * 1.45);
              cairo_line_to(cr, -r * 0.35, -r * 1.1);
              cairo_line_to(cr, 0, -r * 1.6);
              cairo_line_to(cr, r * 0.35, -r * 1.1);
              cairo_line_to(cr, r * 0.75, -r * 1.45);
              cairo_line_to(cr, r * 0.65, -r * 0.75);
              cairo_close_path(cr);
            },
            Hex(0xffd23f), Ink(0.2, 0.4));
        InkShape(
            cr_, [&](cairo_t* cr) { Ellipse(cr, 0, -r * 1.0, r * 0.1, r * 0.1); }, Hex(0xe8303a), Ink(0, 0.4));
        break;
      case HatKind::Horns:
        for (double side : {-1.0, 1.0}) {
          InkShape(
              cr_,
              [&](cairo_t* cr) {
                cairo_move_to(cr, side * r * 0.35, -r * 0.8);
                cairo_curve_to(cr, side * r * 0.6, -r * 1.3, side * r * 1.0, -r * 1.4, side * r * 1.05, -r * 1.65);
                cairo_curve_to(cr, side * r * 1.2, -r * 1.2, side * r * 0.95, -r * 0.8, side * r * 0.75, -r * 0.6);
                cairo_close_path(cr);
              },
              s_.body == BodyKind::Mascot ? c : Hex(0xf2e8d0), Ink(0.2, 0.3));
        }
        break;
      case HatKind::Halo:
      case HatKind::Antenna:
        if (s_.hat == HatKind::Halo) {
          cairo_save(cr_);
          SetColor(cr_, Hex(0xffe66b));
          cairo_set_line_width(cr_, r * 0.12);
          Ellipse(cr_, 0, -r * 1.35, r * 0.6, r * 0.16);
          cairo_stroke(cr_);
          cairo_restore(cr_);
        } else {
          InkStroke(
              cr_,
              [&](cairo_t* cr) {
                cairo_move_to(cr, 0, -r * 0.85);
                cairo_curve_to(cr, r * 0.1, -r * 1.2, -r * 0.2, -r * 1.4, r * 0.1, -r * 1.6);
              },
              r * 0.08, Tone(s_.shirt, -0.2), ow_ * 0.6);
          InkShape(
              cr_, [&](cairo_t* cr) { Ellipse(cr, r * 0.1, -r * 1.65, r * 0.16, r * 0.16); }, s_.accent, Ink(0.1, 0.4));
        }
        break;
      case HatKind::Bow:
        for (double side : {-1.0, 1.0}) {
          InkShape(
              cr_,
              [&](cairo_t* cr) {
                cairo_move_to(cr, r * 0.55, -r * 0.95);
                cairo_line_to(cr, r * 0.55 + side * r * 0.5, -r * 1.25);
                cairo_line_to(cr, r * 0.55 + side * r * 0.5, -r * 0.65);
                cairo_close_path(cr);
              },
              c, Ink(0.15, 0.3));
        }
        InkShape(
            cr_, [&](cairo_t* cr) { Ellipse(cr, r * 0.55, -r * 0.95, r * 0.14, r * 0.14); }, Tone(c, -0.15), Ink(0, 0));
        break;
      case HatKind::Headphones:
        cairo_save(cr_);
        // The headband is stroked twice on the same arc, dark at 0.22 r and then coloured at 0.12
        // r, which leaves an outline of 0.05 r on both sides. Angles grow clockwise on screen, so
        // 1.05 pi to 1.95 pi runs over the top of the head.
        SetColor(cr_, InkStyle{}.ink);
        cairo_set_line_width(cr_, r * 0.22);
        cairo_arc(cr_, 0, -r * 0.1, r * 1.08, M_PI * 1.05, M_PI * 1.95);
        cairo_stroke(cr_);
        SetColor(cr_, c);
        cairo_set_line_width(cr_, r * 0.12);
        cairo_arc(cr_, 0, -r * 0.1, r * 1.08, M_PI * 1.05, M_PI * 1.95);
        cairo_stroke(cr_);
        cairo_restore(cr_);
        // The ear pads come after the band and cover its ends.
        for (double side : {-1.0, 1.0})
          InkShape(
              cr_,
              [&](cairo_t* cr) { RoundedRect(cr, side * r * 1.0 - r * 0.2, -r * 0.3, r * 0.4, r * 0.6, r * 0.15); }, c,
              Ink(0.2, 0.3));
        break;
      case HatKind::Helmet:
        InkShape(
            cr_,
            [&](cairo_t* cr) {
              cairo_move_to(cr, -r * 1.08, -r * 0.2);
              cairo_curve_to(cr, -r * 1.1, -r * 1.4, r * 1.1, -r * 1.4, r * 1.08, -r * 0.2);
              cairo_line_to(cr, r * 1.2, -r * 0.1);
              cairo_line_to(cr, -r * 1.2, -r * 0.1);
              cairo_close_path(cr);
            },
            c, Ink(0.2, 0.45));
        break;
      case HatKind::None:
        break;
    }
  }

  cairo_t* cr_;
  // A copy, because the constructor may tint its colours.
  CharacterStyle s_;
  Pose p_;
  double k_ = 1, ow_ = 5.5;
  InkStyle ink_;
};

}  // namespace

Rgb CharacterStyle::lightInk() const { return Tone(shirt, -0.6); }

// Each call builds its own pose, pictures and Painter and keeps nothing between calls. There are
// three ways to draw: coarse pixels, faded ghost or plain; the pixel style is tested first, so a
// pixel ghost is tinted but not faded.
Image PaintCharacterFrame(const CharacterStyle& style, PoseKind pose, int frame) {
  const Pose p = MakePose(pose, frame);
  Image out(kCharFrameWidth, kCharFrameHeight);
  const double footY = kCharFrameHeight - kCharFootMargin;
  if (style.pixel) {
    constexpr int kDown = 4;
    Image small(kCharFrameWidth / kDown, kCharFrameHeight / kDown);
    {
      Ctx cr(small);
      // Scaling before translating lets the Painter go on working in full frame units, though the
      // surface has only a quarter of the width and height.
      cairo_scale(cr, 1.0 / kDown, 1.0 / kDown);
      cairo_translate(cr, kCharFrameWidth / 2.0, footY);
      // Without smoothing, each small pixel is either painted or not, and becomes a hard block of
      // 4 by 4 when enlarged.
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      Painter(cr, style, p).Figure();
    }
    Ctx cr(out);
    cairo_scale(cr, kDown, kDown);
    cairo_set_source_surface(cr, small.Surface(), 0, 0);
    // The filter belongs to the current source, so it has to be set after the source is. Another
    // filter would blur the blocks.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    return out;
  }
  Ctx cr(out);
  cairo_translate(cr, kCharFrameWidth / 2.0, footY);
  if (style.ghost) {
    // The figure is drawn opaque into a group and then faded as a whole. Fading each shape on its
    // own would let hidden parts show through the ones above.
    cairo_push_group(cr);
    Painter(cr, style, p).Figure();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.85);
  } else {
    Painter(cr, style, p).Figure();
  }
  return out;
}

Image PaintCharacterPortrait(const CharacterStyle& style, int size) {
  // The idle frame drawn again, cropped to a square around the face: the icon matches the sheet.
  CharacterStyle s = style;
  // The glow reaches well beyond the head and would fill the square behind the face.
  s.aura = false;
  s.pixel = false;
  Image frame(kCharFrameWidth, kCharFrameHeight);
  double hx = 0, hy = 0, hr = 0;
  {
    Ctx cr(frame);
    cairo_translate(cr, kCharFrameWidth / 2.0, kCharFrameHeight - kCharFootMargin);
    Painter painter(cr, s, MakePose(PoseKind::Idle, 0));
    // The head fields are filled during this call, so they can only be read afterwards.
    painter.Figure();
    hx = painter.headX;
    hy = painter.headY;
    hr = painter.headR;
  }
  Image out(size, size);
  // Without a recorded head there is nothing to centre on, and the scale below would divide by
  // zero.
  if (hr <= 0) return out;
  const double half = hr * 1.75;  // room for hair, ears and hats
  Ctx cr(out);
  // With a head radius of 50, the window is 175 frame pixels wide, so a 128 pixel icon is drawn at
  // about 0.73.
  const double sc = size / (2 * half);
  cairo_scale(cr, sc, sc);
  // Works in frame pixels, as the scale is already set. The factor 1.12 puts the face a little
  // below the middle: for radius 50 there are 98 pixels above its centre and 77 below, which
  // leaves space for hats.
  cairo_translate(cr, -(hx - half), -(hy - half * 1.12));
  cairo_set_source_surface(cr, frame.Surface(), 0, 0);
  cairo_paint(cr);
  return out;
}

}  // namespace contentgen::art
