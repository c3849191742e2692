/*
 * Builds payment documents that mirror cashier transactions and point-of-sale orders, and adds the
 * ones still absent from the payments collection. Two builders turn a source's JSON into a mirror,
 * into nothing when it does not qualify, or into an error when a qualifying source has no id. A
 * single transaction goes straight from its builder to the write. The sweep instead gathers light
 * candidates from indexed text, and builds a full mirror only once the write's callback has shown
 * which references are absent. Both paths add through write_new_mirrors, where duplicates are
 * dropped.
 */
#include "finance/payment_mirror.hpp"

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "accounting/posting_rules.hpp"
#include "core/side_effect_failure.hpp"
#include "store/collection_store.hpp"
#include "finance/cashier_transactions.hpp"
#include "finance/finance_values.hpp"
#include "finance/internal/mirror_writes.hpp"
#include "json/json_members.hpp"
#include "org_documents/org_documents.hpp"
#include "sync/queue/sync_queue.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// The payment method a mirrored payment records for a source's method text.
std::string_view mirrored_method(const json::value& source) {
  // An empty optional equals none of these texts, so a source with no method, or an unknown one,
  // is recorded as cash.
  std::optional<std::string_view> method = text_member(source, "paymentMethod");
  if (method == "card" || method == "credit_card") return "credit_card";
  if (method == "check" || method == "bank_transfer") return "bank_transfer";
  return "cash";
}

// Also decides which cashier types are mirrored at all: is_mirrored_cashier_type accepts a type
// exactly when it has a note here. A type added here would start being mirrored, with a positive
// amount unless is_money_out names it too.
std::optional<std::string_view> cashier_default_note(std::string_view type) {
  if (type == "sale") return "Cashier sale";
  if (type == "refund") return "Cashier refund";
  if (type == "deposit") return "Cashier deposit";
  if (type == "withdrawal") return "Cashier withdrawal";
  return std::nullopt;
}

bool is_money_out(std::string_view type) { return type == "refund" || type == "withdrawal"; }

void copy_text(json::object& mirror, std::string_view to, const json::value& source, std::string_view from) {
  if (std::optional<std::string_view> text = text_member(source, from)) mirror[to] = *text;
}

// The value of the first of `keys` the source holds, whatever it is.
const json::value* first_present(const json::value& source, std::string_view first, std::string_view second) {
  if (const json::value* value = member_of(source, first)) return value;
  return member_of(source, second);
}

// The fields every mirrored payment opens with.
json::object mirror_head(double amount, std::string_view method, std::string_view source_type, const std::string& id) {
  json::object mirror;
  mirror["amount"] = amount;
  mirror["method"] = method;
  mirror["status"] = "completed";
  mirror["sourceType"] = source_type;
  // Source type "cashier" and id "abc" give "cashier:abc". collect_candidates builds the same text
  // from its prefix, and the two must stay equal or the sweep would rebuild mirrors that are
  // already stored.
  mirror["sourceRef"] = std::string(source_type) + ":" + id;
  mirror["sourceId"] = id;
  return mirror;
}

// Takes a JSON value's members or indexed text alike, so the builder and the sweep apply one and
// the same test.
template <MemberReader Document>
bool is_mirrored_cashier_type(const Document& transaction) {
  std::optional<std::string_view> type = transaction.text("type");
  return type && cashier_default_note(*type);
}

template <MemberReader Document>
bool is_completed_order(const Document& order) {
  return order.text("status") == "completed";
}

using MirrorBuilder = Result<std::optional<json::object>> (*)(const json::value&);

// A source that may need a mirror: its reference, known before the mirror
// itself is built, so a sweep builds only the mirrors still missing (from
// the source's whole document, made a value only then).
struct MirrorCandidate {
  std::string ref;
  // Not owned: the OrgDocumentTexts the candidate came from holds the read and has to outlive the
  // candidate.
  const CollectionText* read;
  std::size_t position;
  MirrorBuilder build;
};

// The organisation's sources that qualify, on their read's index; one
// without a readable id is reported under `what` and left out.
template <class Qualifies>
void collect_candidates(const OrgDocumentTexts& sources, std::string_view prefix, Qualifies qualifies,
                        std::string_view missing_id, MirrorBuilder build, std::string_view what,
                        std::vector<MirrorCandidate>& candidates) {
  for (std::size_t position : sources.positions) {
    const IndexedMembers source(sources.read->index(), sources.read->text(), position);
    // Qualifying comes before the id check, so a record that needs no mirror is not reported for
    // lacking an id.
    if (!qualifies(source)) continue;
    std::optional<std::string> id = source.id("_id");
    if (!id) {
      report_side_effect_failure("finance", what, missing_id);
      continue;
    }
    candidates.push_back({std::string(prefix) + *id, sources.read.get(), position, build});
  }
}

// What the sweep reads of its sources and of the payments, besides what its
// caller asks for.
constexpr std::string_view kOrderSweepFields[] = {"_id", "status"};
constexpr std::string_view kTillSweepFields[] = {"_id", "type"};
constexpr std::string_view kPaymentSweepFields[] = {"sourceRef"};

// One write of "payments" adding the mirrors not present yet; hands on the
// organisation's payments as the write left them when `left` is given.
Status write_new_mirrors(const AppState& app, std::string_view org_id, const MissingMirrors& missing,
                         std::span<const std::string_view> payment_fields, SweptDocuments* left) {
  const std::vector<std::string_view> fields = sweep_fields(kPaymentSweepFields, payment_fields);
  return write_mirrors(app, kPayments, org_id, fields, missing, nullptr, left);
}

}  // namespace

Result<bool> payment_source_ref_exists(const AppState& app, std::string_view org_id, std::string_view source_ref) {
  // Scans the organisation's payments and stops at the first match. The answer can be out of date
  // by the time a caller acts on it, so the writes below rely on the test inside their own edit
  // instead.
  OAK_ASSIGN_OR_RETURN(const json::array payments, list_org_documents(app, kPayments, org_id));
  for (const json::value& payment : payments) {
    if (text_field_equals(payment, "sourceRef", source_ref)) return true;
  }
  return false;
}

Result<std::optional<json::object>> cashier_payment_mirror(const json::value& transaction) {
  if (!is_mirrored_cashier_type(ValueMembers(transaction))) return std::optional<json::object>();
  const std::string_view type = *text_member(transaction, "type");
  std::optional<std::string> id = id_member(transaction, "_id");
  if (!id) return fail("Cashier transaction id missing");
  std::optional<double> amount = stored_amount(transaction, "amount");
  // A negative amount is let through here, since only its magnitude is used below.
  if (!amount || *amount == 0 || std::isnan(*amount)) return std::optional<json::object>();

  const double magnitude = std::fabs(*amount);
  // The sign comes from the type, not from the stored amount: a refund stored as 25 or as -25 is
  // mirrored as -25, and a sale stored as -25 as 25. A till account of bank overrides the
  // transaction's own payment method.
  json::object mirror =
      mirror_head(is_money_out(type) ? -magnitude : magnitude,
                  till_account_of(transaction.as_object()) == TillAccount::bank ? "bank_transfer"
                                                                                : mirrored_method(transaction),
                  "cashier", *id);
  copy_text(mirror, "transactionId", transaction, "reference");
  copy_text(mirror, "reference", transaction, "reference");
  std::optional<std::string_view> description = text_member(transaction, "description");
  // A default note exists for every type that gets this far, so the second dereference has a
  // value.
  mirror["notes"] = description ? *description : *cashier_default_note(type);
  const json::value* school = member_of(transaction, "isSchoolPayment");
  // School details are copied only for a real boolean true; a text or number in `isSchoolPayment`
  // leaves all three fields out.
  if (school != nullptr && school->is_bool() && school->get_bool()) {
    mirror["isSchoolPayment"] = true;
    copy_text(mirror, "studentName", transaction, "studentName");
    copy_text(mirror, "paymentType", transaction, "paymentType");
  }
  copy_text(mirror, "receivedBy", transaction, "cashierName");
  // Copied so the mirror keeps the source's time; without it new_mirrors would stamp the time of
  // the write.
  if (const json::value* created = member_of(transaction, "createdAt")) mirror["createdAt"] = *created;
  // The amount is in the till's currency: the reports convert it with the
  // transaction's own rate.
  copy_text(mirror, "currency", transaction, "currency");
  if (const json::value* rate = member_of(transaction, "exchangeRateToUsd"); rate != nullptr && rate->is_number()) {
    mirror["exchangeRateToUsd"] = *rate;
  }
  return std::optional<json::object>(std::move(mirror));
}

Result<std::optional<json::object>> pos_payment_mirror(const json::value& order) {
  if (!is_completed_order(ValueMembers(order))) return std::optional<json::object>();
  std::optional<std::string> id = id_member(order, "_id");
  if (!id) return fail("POS order id missing");
  std::optional<double> total = stored_amount(order, "total");
  // The negated comparison also refuses NaN. Unlike the cashier path, a negative total is not
  // mirrored.
  if (!total || !(*total > 0)) return std::optional<json::object>();

  json::object mirror = mirror_head(*total, mirrored_method(order), "pos", *id);
  copy_text(mirror, "transactionId", order, "orderId");
  copy_text(mirror, "reference", order, "paymentReference");
  mirror["notes"] = "POS sale";
  const json::value* received_by = first_present(order, "completedByName", "createdByName");
  // first_present picks by presence alone, so a `completedByName` holding a number leaves
  // `receivedBy` out rather than falling back to `createdByName`.
  if (received_by != nullptr && received_by->is_string()) mirror["receivedBy"] = *received_by;
  if (const json::value* created = first_present(order, "completedAt", "createdAt")) mirror["createdAt"] = *created;
  return std::optional<json::object>(std::move(mirror));
}

Status sync_cashier_payments(const AppState& app, std::string_view org_id, const json::value& transaction) {
  OAK_ASSIGN_OR_RETURN(std::optional<json::object> mirror, cashier_payment_mirror(transaction));
  if (!mirror) return {};
  return write_new_mirrors(
      app, org_id,
      [&](const std::unordered_set<std::string>&) {
        std::vector<json::object> mirrors;
        // The mirror is handed over by move, so the callback can supply it once.
        mirrors.push_back(std::move(*mirror));  // left out by the write when present
        return mirrors;
      },
      {}, nullptr);
}

Result<SweptPayments> sweep_pos_payments(const AppState& app, std::string_view org_id, const SweepReads& reads) {
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts orders,
                       list_org_document_texts(app, kPosOrders, org_id, sweep_fields(kOrderSweepFields, reads.pos_orders)));
  std::vector<MirrorCandidate> candidates;
  collect_candidates(orders, "pos:", [](const IndexedMembers& order) { return is_completed_order(order); },
                     "POS order id missing", &pos_payment_mirror, "POS payment sync failed", candidates);
  // Kept as a Result rather than returned at once, so a failed read of the transactions still lets
  // the orders' mirrors be written; the error is returned after the write.
  Result<OrgDocumentTexts> transactions = list_org_document_texts(
      app, kCashierTransactions, org_id, sweep_fields(kTillSweepFields, reads.cashier_transactions));
  if (transactions) {
    collect_candidates(*transactions, "cashier:",
                       [](const IndexedMembers& transaction) { return is_mirrored_cashier_type(transaction); },
                       "Cashier transaction id missing", &cashier_payment_mirror, "cashier payment sync failed",
                       candidates);
  }
  auto missing = [&](const std::unordered_set<std::string>& present) {
    std::vector<json::object> mirrors;
    for (const MirrorCandidate& candidate : candidates) {
      if (present.contains(candidate.ref)) continue;
      Result<std::optional<json::object>> mirror = candidate.build(candidate.read->document(candidate.position));
      // The qualifier saw only the type or status, so a build can still give nothing: a sale with
      // amount 0 is a candidate on each sweep and adds no mirror.
      if (mirror && *mirror) mirrors.push_back(std::move(**mirror));
    }
    return mirrors;
  };
  SweptDocuments payments;
  // With no candidates a plain read is enough; otherwise the write itself hands the payments back,
  // so no second read is needed.
  if (candidates.empty()) {
    OAK_ASSIGN_OR_RETURN(payments.read, list_org_document_texts(app, kPayments, org_id,
                                                                sweep_fields(kPaymentSweepFields, reads.payments)));
  } else {
    OAK_TRY(write_new_mirrors(app, org_id, missing, reads.payments, &payments));
  }
  if (!transactions) return fail(std::move(transactions).error());
  return SweptPayments{std::move(orders), std::move(*transactions), std::move(payments)};
}

Status sync_pos_payments(const AppState& app, std::string_view org_id) {
  OAK_TRY(sweep_pos_payments(app, org_id));
  return {};
}

}  // namespace oak
