#pragma once
// The player character: reads the control scheme's inputs, runs, dashes, jumps and swims, throws its shot,
// checks the ground under it, notices falling out of the view and the clear of the last boss scenes, and
// runs the short scripted demo state that doors and cut-ins use. Its physics step also moves the camera:
// trailing the character with a dead zone and limits, or advancing by itself (auto-scroll).
//
// It also meets the world: enemies hurt it (a red flash and an invincible blink) or, in an endless run, end
// the run; moving floors carry it; water makes it swim; anti-gravity turns it over. An endless run's lost
// character can be revived. With the forgiving-jumps assist on, a jump press shortly before landing is kept
// and a jump shortly after walking off a ledge is allowed.
//
// Distances in world units, speeds in units per second, times in seconds. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"
#include "platform/joycon/joycon_device.h"

namespace mox {
class Joycon;
class Animator;
class RigidBody;
}  // namespace mox

class Player : public mox::Behaviour {
 public:
  // Camera-motion signals for parallax layers: minus the camera's move in the last physics step while it
  // follows, 1 while it auto-scrolls, 0 when it stood still or the character is frozen.
  inline static float YOKOCHECK = 0;
  inline static float TATECHECK = 0;
  // The character's vertical velocity in the last frame and horizontal velocity after its last physics
  // step; a new shot takes them over.
  inline static float TATEBULLET = 0;
  inline static float YOKOBULLET = 0;
  static void ResetShared();

  float walkspeed = 5;
  float dashspeed = 8;
  float speed = 7;
  float swimspeed = 4;
  float fastswimspeed = 6;
  float jumpPower = 700;
  float swimPower = 350;
  float attackwait = 0.1f;
  float attackwaittime = 0;
  float jumpwait = 0.1f;
  float jumpwaittime = 0;
  float mass = 1;
  float Gravity = 2.5f;
  // Layer names that count as ground for the ground check.
  std::vector<std::string> groundLayer{"Ground", "OneWayFloor"};
  mox::EntityRef mainCamera;
  mox::TemplateRef bullet;
  mox::TemplateRef awa;
  mox::TemplateRef WaterEffect;
  mox::TemplateRef Explosion;
  mox::EntityRef lifeScript;
  float cameraPosShiftx = 0;
  float cameraPosShifty = 0;
  int32_t TATElow = -1000;
  int32_t YOKOlow = -1000;
  int32_t TATEmax = 1000;
  int32_t YOKOmax = 1000;
  bool TATE = false;
  bool YOKO = true;
  bool WATER = false;
  int32_t 触れている水の数 = 0;
  bool 反重力 = false;
  int32_t 触れている反重力の数 = 0;
  bool TATEAUTO = false;
  bool AUTO = false;
  float AUTOSPEED = 0.03f;
  mox::SoundRef jump;
  mox::SoundRef damage;
  mox::SoundRef swim;
  mox::SoundRef attack;
  bool isGrounded = false;
  int32_t ClearNextLevel = 2;
  mox::Acceleration acceleration;
  bool gameClear = false;
  bool stop = false;
  bool debug = false;
  mox::EntityRef clearText;
  int32_t ScreenWidth = 0;
  int32_t w = 0;
  bool DEMO = false;
  int32_t DEMOmovekey = 0;
  bool DEMOdashkey = false;
  bool DEMOjumpkey = false;
  bool Endless = false;
  float 復活y = 0;
  bool 落下 = false;
  mox::TemplateRef 復活足場;
  mox::EntityRef EndlessResult;
  bool waterjump = false;
  int32_t buttonNumberA = 0;
  int32_t buttonNumberB = 0;
  int32_t buttonNumberC = 0;
  std::shared_ptr<mox::Joycon> joyconR;
  int32_t NowKeyMode = 0;

  // Forgiving jumps ("JumpAssist"), read at creation; off unless the player turns it on.
  bool jumpAssist = false;
  static constexpr float kAssistWindow = 0.1f;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const mox::Contact& contact) override;
  void OnCollisionStay(const mox::Contact& contact) override;
  void OnCollisionExit(const mox::Contact& contact) override;
  void OnTriggerEnter(const mox::Contact& contact) override;
  void OnTriggerExit(const mox::Contact& contact) override;

  void Jump();
  void DemoMove(int key, bool dash, bool jump, bool DEMOmode);
  void CallNext();
  void GetJoyconData();
  mox::Task Firstmovestop();
  mox::Task Damage();
  void Resurrection();

  void Scroll(bool yo, bool ta);
  void Low(int yo, int ta);
  void Auto(bool yo, bool ta, float speed);
  void AUTOadd(bool autoOn, float addspeed);

 private:
  void ThrowShot();
  void StepOntoLedge(int direction);
  void CameraFollow();
  void KeepInView();
  void FallOut();
  void Lose(const char* layer);
  void HitByEnemy();
  void RideFloor(const mox::Contact& contact);
  void EnterWater();
  void LeaveWater();
  void EnterAntiGravity();
  void LeaveAntiGravity();
  void SetColour(float r, float g, float b, float a);
  void SetLayer(const char* name);
  void Rumble(float low, float high, float amplitude, int ms);
  void PlaySound(const mox::SoundRef& sound);
  void SetFlag(const char* name, bool value);
  void SetTrigger(const char* name);
  bool ButtonDown(const std::string& name) const;
  bool Button(const std::string& name) const;

  uint32_t groundMask_ = 0;
  bool wasGrounded_ = false;
  bool nextRequested_ = false;
  // Forgiving jumps: seconds a missed press stays wanted, and seconds since the character last stood.
  float pressKept_ = 0;
  float sinceGround_ = kAssistWindow + 1;
};
