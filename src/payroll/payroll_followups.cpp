#include "payroll/payroll_followups.hpp"

#include "payroll/payroll_posting.hpp"
#include "store_util/record_life.hpp"

namespace oak {

void after_payroll_record_created(const AppState& app, const Caller& caller, const json::object& stored) {
  (void)app;
  (void)caller;
  (void)stored;
}

void after_payroll_record_updated(const AppState& app, const Caller& caller, const json::object& updated) {
  (void)app;
  (void)caller;
  (void)updated;
}

}  // namespace oak
