// Internal to the figure painter: the puppet's joints and the drawing of its
// parts, shared by the body (battle_figure.cpp) and the gear and heads
// (battle_figure_gear.cpp).
#pragma once
#include <cmath>

#include "battle_figure.h"

namespace worldgen::battle::figure {

constexpr double kPi = 3.14159265358979;
constexpr int kCx = kFigureWidth / 2;  // the foot point's column
constexpr double kGround = kFigureHeight - 2.5;

inline Pt Dir(double deg) { return {std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)}; }
inline Pt Add(Pt a, Pt b, double k = 1) { return {a.x + b.x * k, a.y + b.y * k}; }

struct Frame {
  double s;            // body scale
  Pt fwd;              // ground direction of the facing (screen)
  Pt hipL, hipR;       // back and front hip joints
  Pt shB, shF;         // back and front shoulders
  Pt head;             // head centre
  double headR;
  double hipY, shY;
  double torsoTop, torsoBot;  // torso centre columns at shoulders and hips
};

// The hand at the end of an arm from `shoulder` at angle `ang`.
Pt Hand(Pt shoulder, double ang, double reach, double s);
void Arm(Paint& pt, const FigureStyle& st, const Frame& f, Pt shoulder, double ang, double reach, bool front,
         double glow);
void DrawWeapon(Paint& pt, const FigureStyle& st, Weapon w, Pt hand, double ang, double s, double glow);
// A bow held upright at `grip`, its string drawn back to `pull`.
void Bow(Paint& pt, const FigureStyle& st, Pt grip, Pt pull, bool arrow);
void Face(Paint& pt, const FigureStyle& st, const Pose& p, Pt h, double r);
void Head(Paint& pt, const FigureStyle& st, const Pose& p, const Frame& f);

}  // namespace worldgen::battle::figure
