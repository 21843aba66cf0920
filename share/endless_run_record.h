#pragma once
// The endless run in play: the distance reached, in metres, and the number of its stage. The endless
// manager keeps them up to date; the endless share reads them.
class EndlessRunRecord {
 public:
  inline static float 到達距離 = 0;
  inline static int ThisStageLevel = 1;
  static void ResetShared();
};
