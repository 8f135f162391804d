#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace Controller::MazeMode {

class CharacterScanner;

// The maze character's contact handler, on its trigger collider: by the tag of whatever the
// character touches it wins, jumps through a teleport, switches a laser off, pushes a rock, or
// dies by a monster, a banana, a hole or a laser.
class HitChecker : public engine::ComponentOf<HitChecker> {
 public:
  engine::Ref<CharacterScanner> c;

  void Reflect(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ReachPartner(engine::Object& other);
  void JumpThrough(engine::Object& teleport);
  void MeetMonster(engine::Object& other);
  void Slip(engine::Object& banana);
  void FallIn(engine::Object& hole);
  void Burn();
  // The character stops, dies and stays ready (presses are then refused for its death).
  void Kill();
  [[nodiscard]] bool Playing() const;
};

}  // namespace Controller::MazeMode
