#include "enemies/l4_boss_bullet_check.h"

#include "enemies/l4_boss_sensing.h"

void L4BossBulletCheck::ResetShared() {
  Bullet = false;
  Bullet2 = false;
}

void L4BossBulletCheck::OnTriggerEnter(const mox::Contact& contact) {
  if (bullet && contact.CompareTag("Bullet")) {
    Bullet = true;
  } else if (!bullet && l4_boss_sensing::IsCharacter(contact)) {
    Bullet2 = true;
  } else {
    return;
  }
  Invoke("Switchoff", l4_boss_sensing::kHold);
}

void L4BossBulletCheck::Switchoff() {
  Bullet = false;
  Bullet2 = false;
}
