#include "share/endless_run_record.h"

void EndlessRunRecord::ResetShared() {
  到達距離 = 0;
  ThisStageLevel = 1;
}
