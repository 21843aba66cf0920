#include "platform/joycon/joycon_sdl.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace mox {

namespace {

constexpr uint16_t kNintendo = 0x057E;
constexpr uint16_t kLeftProduct = 0x2006;
constexpr uint16_t kRightProduct = 0x2007;
constexpr auto kPollInterval = std::chrono::milliseconds(4);

struct ButtonMap {
  JoyconButton button;
  SDL_GameControllerButton sdl;
};

// Where SDL's HIDAPI driver reports each button of a lone Joy-Con held sideways (SDL_JoystickGetButton index;
// the face buttons turn with the controller), with SDL's default of button labels.
constexpr ButtonMap kRightSideways[] = {
    {JoyconButton::X, SDL_CONTROLLER_BUTTON_A},
    {JoyconButton::A, SDL_CONTROLLER_BUTTON_B},
    {JoyconButton::Y, SDL_CONTROLLER_BUTTON_X},
    {JoyconButton::B, SDL_CONTROLLER_BUTTON_Y},
    {JoyconButton::SR, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {JoyconButton::SL, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {JoyconButton::R, SDL_CONTROLLER_BUTTON_PADDLE1},
    {JoyconButton::ZR, SDL_CONTROLLER_BUTTON_PADDLE3},
    {JoyconButton::Plus, SDL_CONTROLLER_BUTTON_START},
    {JoyconButton::Stick, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {JoyconButton::Home, SDL_CONTROLLER_BUTTON_GUIDE},
};
constexpr ButtonMap kLeftSideways[] = {
    {JoyconButton::Down, SDL_CONTROLLER_BUTTON_A},
    {JoyconButton::Left, SDL_CONTROLLER_BUTTON_B},
    {JoyconButton::Right, SDL_CONTROLLER_BUTTON_X},
    {JoyconButton::Up, SDL_CONTROLLER_BUTTON_Y},
    {JoyconButton::SR, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {JoyconButton::SL, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {JoyconButton::L, SDL_CONTROLLER_BUTTON_PADDLE2},
    {JoyconButton::ZL, SDL_CONTROLLER_BUTTON_PADDLE4},
    {JoyconButton::Minus, SDL_CONTROLLER_BUTTON_START},
    {JoyconButton::Stick, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {JoyconButton::Capture, SDL_CONTROLLER_BUTTON_GUIDE},
};

// With labels turned off SDL reports the face buttons by position, swapping A with B and X with Y.
SDL_GameControllerButton ByPosition(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return SDL_CONTROLLER_BUTTON_B;
    case SDL_CONTROLLER_BUTTON_B:
      return SDL_CONTROLLER_BUTTON_A;
    case SDL_CONTROLLER_BUTTON_X:
      return SDL_CONTROLLER_BUTTON_Y;
    case SDL_CONTROLLER_BUTTON_Y:
      return SDL_CONTROLLER_BUTTON_X;
    default:
      return b;
  }
}

// Owns the opened controllers and the thread that reads them. Our mutex guards the state the main thread
// reads; SDL calls happen on the reader thread only, apart from opening at the scan.
class SdlJoyconReader {
 public:
  SdlJoyconReader() = default;  // after SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) succeeded
  ~SdlJoyconReader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (Pad& p : pads_) ClosePad(p);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  size_t Add(SDL_GameController* controller, bool left) {
    Pad& pad = pads_.emplace_back();
    pad.controller = controller;
    pad.left = left;
    return pads_.size() - 1;
  }
  bool Empty() const { return pads_.empty(); }
  void Start() {
    thread_ = std::thread([this] { Run(); });
  }

  uint32_t TakePressed(size_t i) {
    std::lock_guard lock(mutex_);
    return std::exchange(pads_[i].pressed, 0);
  }
  Acceleration Accel(size_t i) {
    std::lock_guard lock(mutex_);
    return pads_[i].accel;
  }
  void Rumble(size_t i, MotorIntensities m, uint32_t durationMs) {
    std::lock_guard lock(mutex_);
    if (pads_[i].closing) return;
    pads_[i].rumble = {m, durationMs, true};
  }
  void Close(size_t i) {
    std::lock_guard lock(mutex_);
    pads_[i].closing = true;
    pads_[i].pressed = 0;
    pads_[i].accel = {};
  }

 private:
  struct PendingRumble {
    MotorIntensities motors;
    uint32_t durationMs = 0;
    bool pending = false;
  };
  struct Pad {
    SDL_GameController* controller = nullptr;
    bool left = false;
    uint32_t held = 0;
    uint32_t pressed = 0;
    Acceleration accel;
    PendingRumble rumble;
    bool closing = false;
  };

  static void ClosePad(Pad& p) {
    if (!p.controller) return;
    SDL_GameControllerRumble(p.controller, 0, 0, 0);
    SDL_GameControllerClose(p.controller);
    p.controller = nullptr;
  }

  void Run() {
    while (!stop_) {
      SDL_GameControllerUpdate();
      const bool labels = SDL_GetHintBoolean(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, SDL_TRUE);
      {
        std::lock_guard lock(mutex_);
        for (Pad& p : pads_) {
          if (p.closing) {
            ClosePad(p);
            continue;
          }
          SDL_Joystick* joystick = SDL_GameControllerGetJoystick(p.controller);
          uint32_t held = 0;
          auto read = [&](const auto& table) {
            for (const ButtonMap& m : table)
              if (SDL_JoystickGetButton(joystick, labels ? m.sdl : ByPosition(m.sdl)))
                held |= ButtonBit(m.button);
          };
          if (p.left)
            read(kLeftSideways);
          else
            read(kRightSideways);
          p.pressed |= held & ~p.held;
          p.held = held;
          float data[3] = {0, 0, 0};
          if (SDL_GameControllerGetSensorData(p.controller, SDL_SENSOR_ACCEL, data, 3) == 0)
            p.accel = {data[0] / SDL_STANDARD_GRAVITY, data[1] / SDL_STANDARD_GRAVITY,
                       data[2] / SDL_STANDARD_GRAVITY};
          if (p.rumble.pending) {
            SDL_GameControllerRumble(p.controller, p.rumble.motors.low, p.rumble.motors.high,
                                     p.rumble.durationMs);
            p.rumble.pending = false;
          }
        }
      }
      std::this_thread::sleep_for(kPollInterval);
    }
  }

  std::mutex mutex_;
  std::vector<Pad> pads_;  // fixed once the thread runs
  std::thread thread_;
  std::atomic<bool> stop_ = false;
};

class SdlJoycon : public JoyconDevice {
 public:
  SdlJoycon(std::shared_ptr<SdlJoyconReader> reader, size_t index, bool left)
      : reader_(std::move(reader)), index_(index), left_(left) {}
  bool IsLeft() const override { return left_; }
  uint32_t TakePressed() override { return reader_->TakePressed(index_); }
  Acceleration Accelerometer() const override { return reader_->Accel(index_); }
  void Rumble(MotorIntensities m, uint32_t durationMs) override { reader_->Rumble(index_, m, durationMs); }
  void Close() override { reader_->Close(index_); }

 private:
  std::shared_ptr<SdlJoyconReader> reader_;
  size_t index_;
  bool left_;
};

}  // namespace

void SetSdlJoyconHints() {
  SDL_SetHintWithPriority(SDL_HINT_JOYSTICK_HIDAPI_JOY_CONS, "1", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_JOYSTICK_HIDAPI_COMBINE_JOY_CONS, "0", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_JOYSTICK_HIDAPI_VERTICAL_JOY_CONS, "0", SDL_HINT_OVERRIDE);
}

std::vector<std::shared_ptr<JoyconDevice>> ScanSdlJoycons(Log& log) {
  SetSdlJoyconHints();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log.Error(std::string("joycon: SDL's game controllers could not start (") + SDL_GetError() + ")");
    return {};
  }
  auto reader = std::make_shared<SdlJoyconReader>();
  std::vector<std::pair<size_t, bool>> found;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    const uint16_t product = SDL_JoystickGetDeviceProduct(i);
    if (SDL_JoystickGetDeviceVendor(i) != kNintendo || (product != kLeftProduct && product != kRightProduct))
      continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) {
      log.Error(std::string("joycon: cannot open a Joy-Con (") + SDL_GetError() + ")");
      continue;
    }
    if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL))
      SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
    else
      log.Error("joycon: this Joy-Con reports no accelerometer");
    const bool left = product == kLeftProduct;
    found.emplace_back(reader->Add(controller, left), left);
    log.Info(std::string("joycon: found ") + (left ? "a left" : "a right") + " Joy-Con");
  }
  if (reader->Empty()) return {};
  reader->Start();
  std::vector<std::shared_ptr<JoyconDevice>> devices;
  for (auto [index, left] : found) devices.push_back(std::make_shared<SdlJoycon>(reader, index, left));
  return devices;
}

}  // namespace mox
