/*
 * Turns an animation name and a time into the offsets and angles of one pose, storing nothing
 * between calls. FigurePose::For picks a helper by name and hands it either a phase, the fraction
 * of the loop already played, or plain seconds for motions that must not restart. A helper sets
 * just the fields its motion needs and leaves the rest at the struct's defaults.
 */
#include "app/render/FigurePose.h"

#include <algorithm>
#include <cmath>

#include "app/art/FigureArt.h"

namespace App {

namespace {

constexpr float TAU = 6.2831853f;

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

FigurePose Run(float phase) {
  FigurePose pose;
  float swing = std::sin(phase * TAU);
  // The absolute sine gives two bobs per loop, highest when the legs are furthest apart, at phases
  // 0.25 and 0.75.
  pose.lift = std::fabs(std::sin(phase * TAU)) * 0.07f;
  pose.bodyAngle = -6;
  pose.legSwing = swing * 32;
  pose.armSwing = -swing * 38;
  pose.squash = 1 - 0.03f * std::cos(phase * 2 * TAU);
  return pose;
}

FigurePose Win(float phase) {
  FigurePose pose;
  float hop = std::sin(phase * TAU);
  pose.lift = std::max(0.0f, hop) * 0.3f;
  pose.squash = hop < 0 ? 1 + hop * 0.08f : 1 + hop * 0.04f;
  pose.armRaise = 140 + 15 * std::sin(phase * 2 * TAU);
  pose.legSwing = std::max(0.0f, hop) * 12;
  pose.face = FigureArt::FACE_HAPPY;
  return pose;
}

FigurePose LieDown(float time, float fallSeconds, bool backwards) {
  FigurePose pose;
  // Smooth clamps at 1, so the figure stays down however long the time runs on.
  float fall = Smooth(time / fallSeconds);
  pose.bodyAngle = (backwards ? 1 : -1) * 90 * fall;
  pose.sink = 0.22f * fall;
  pose.armRaise = 60 * fall;
  pose.legSwing = backwards ? -25 * fall : 0;
  pose.face = FigureArt::FACE_DEAD;
  return pose;
}

FigurePose Detect(float time) {
  FigurePose pose;
  float pop = Smooth(time / 0.15f);
  pose.alert = true;
  pose.alertScale = pop * (1 + 0.12f * std::sin(time * 18));
  pose.lift = std::max(0.0f, std::sin(std::min(time / 0.3f, 1.0f) * TAU / 2)) * 0.08f;
  pose.armRaise = 30;
  pose.face = FigureArt::FACE_SURPRISED;
  return pose;
}

FigurePose Lose(float phase) {
  FigurePose pose;
  pose.squash = 0.95f + 0.01f * std::sin(phase * TAU);
  pose.headTilt = -10;
  pose.armSwing = 5;
  pose.face = FigureArt::FACE_SAD;
  return pose;
}

FigurePose Idle(float phase) {
  FigurePose pose;
  pose.squash = 1 + 0.025f * std::sin(phase * TAU);
  pose.armSwing = 4 * std::sin(phase * TAU);
  return pose;
}

}  // namespace

FigurePose FigurePose::For(std::string_view animation, float time, float duration) {
  float length = duration > 0 ? duration : 1;
  float phase = std::fmod(std::max(0.0f, time), length) / length;
  FigurePose pose;
  if (animation == "run" || animation == "walk") {
    pose = Run(phase);
  } else if (animation == "win" || animation == "jump" || animation == "happy") {
    pose = Win(phase);
  } else if (animation == "die" || animation == "dead") {
    pose = LieDown(time, 0.35f, false);
  } else if (animation == "truot" || animation == "slip" || animation == "fall") {
    pose = LieDown(time, 0.45f, true);
  } else if (animation == "detect" || animation == "alert") {
    pose = Detect(time);
  } else if (animation == "lose" || animation == "sad") {
    pose = Lose(phase);
  } else {
    pose = Idle(phase);
  }
  // Run and Idle leave the face null.
  if (!pose.face) pose.face = FigureArt::FACE_NORMAL;
  return pose;
}

}  // namespace App
