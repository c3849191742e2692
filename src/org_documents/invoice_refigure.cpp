/*
 * Keeps a process-wide atomic function pointer that one side sets and the other calls.
 */
#include "org_documents/invoice_refigure.hpp"

#include <atomic>

namespace oak {
namespace {

std::atomic<InvoiceRefigure> installed_step{nullptr};

}  // namespace

void set_invoice_refigure(InvoiceRefigure step) { installed_step.store(step); }

Status refigure_invoices(const AppState& app, std::string_view org_id, std::optional<std::string_view> student_id) {
  // Loaded once, so the null test and the call use the same pointer.
  const InvoiceRefigure step = installed_step.load();
  if (step == nullptr) return {};
  return step(app, org_id, student_id);
}

}  // namespace oak
