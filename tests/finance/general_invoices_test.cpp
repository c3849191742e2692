// General invoices and payments through the command table: the stored
// shape, the postings made once, settlement by completed payments and the
// refusals.
#include <fstream>
#include <string>
#include <vector>

#include "store/collection_names.hpp"
#include "finance/finance_command_fixture.hpp"
#include "store/stored_forms.hpp"

namespace oak::testing {
namespace {

class GeneralInvoices : public FinanceCommandTest {};

TEST_F(GeneralInvoices, CreateStoresThePayloadInTheCallersSchoolWithANumber) {
  json::value invoice = data("finance_create_invoice_cmd",
                             R"({"data":{"_id":"forged","orgId":"elsewhere","createdAt":"2001-01-01T00:00:00.000Z",
                                 "customerName":"Rudo","total":100,"status":"draft"}})");
  EXPECT_NE(invoice.at("_id"), "forged");
  EXPECT_EQ(invoice.at("orgId"), json::value(company_));
  EXPECT_NE(invoice.at("createdAt"), "2001-01-01T00:00:00.000Z");
  EXPECT_FALSE(invoice.as_object().contains("updatedAt"));
  const std::string number(invoice.at("invoiceId").as_string());
  EXPECT_EQ(number.size(), 24u);
  EXPECT_EQ(number.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(data("finance_create_invoice_cmd", R"({"data":{"invoiceId":null}})").at("invoiceId"), nullptr);
  EXPECT_TRUE(posted_sources().empty());

  EXPECT_EQ(error("finance_create_invoice_cmd", R"({"data":null})"), "Invalid invoice payload");
  EXPECT_EQ(error("finance_create_payment_cmd", R"({"data":[1]})"), "Invalid payment payload");
  EXPECT_NE(rejection("finance_create_invoice_cmd", "{}"), "");
}

// An invoice's figures are what its lines make: each line's total its
// quantity × unit price to the cent, the invoice's total their sum (and its
// tax); unit prices are money. Refused, nothing is stored.
TEST_F(GeneralInvoices, AnInvoiceTotalIsWhatItsLinesMake) {
  const auto invoice = [](std::string_view lines, std::string_view figures) {
    return R"({"data":{"customerName":"K","lines":[)" + std::string(lines) + "]" + std::string(figures) + "}}";
  };
  const std::pair<std::string, std::string> refused[] = {
      {invoice(R"({"quantity":1,"unitPrice":12.345,"total":12.35})", R"(,"total":12.35)"),
       "Line 1: unitPrice must be a whole number of cents"},
      {invoice(R"({"quantity":2,"unitPrice":10,"total":999})", R"(,"total":20)"),
       "Line 1: total must be its quantity × unit price, to the cent"},
      {invoice(R"({"quantity":2,"unitPrice":10,"total":20})", R"(,"total":5)"),
       "total must be the sum of the lines' totals and the tax, to the cent"},
      {invoice(R"({"quantity":1,"unitPrice":4},{"quantity":3,"unitPrice":2})", R"(,"subtotal":9,"total":10)"),
       "subtotal must be the sum of the lines' totals, to the cent"},
  };
  for (const auto& [args, text] : refused) EXPECT_EQ(error("finance_create_invoice_cmd", args), text) << args;
  EXPECT_TRUE(collection("invoices").empty());

  // A third of 10 × 1 line is 3.33 as the page rounds it; tax adds to the total.
  const json::value taken = data(
      "finance_create_invoice_cmd",
      invoice(R"({"quantity":0.333,"unitPrice":10,"total":3.33},{"quantity":1,"unitPrice":5})", R"(,"tax":1.5,"total":9.83)"));
  const std::string id(taken.at("_id").as_string());
  const auto update = [&](std::string_view patch) {
    return R"({"invoiceId":")" + id + R"(","data":)" + std::string(patch) + "}";
  };
  EXPECT_EQ(error("finance_update_invoice_cmd", update(R"({"total":20})")),
            "total must be the sum of the lines' totals and the tax, to the cent");
  EXPECT_EQ(error("finance_update_invoice_cmd", update(R"({"lines":[{"quantity":1,"unitPrice":0.001}]})")),
            "Line 1: unitPrice must be a whole number of cents");
  data("finance_update_invoice_cmd", update(R"({"lines":[{"quantity":2,"unitPrice":5,"total":10}],"tax":0,"total":10})"));
  data("finance_update_invoice_cmd", update(R"({"status":"sent"})"));
}

TEST_F(GeneralInvoices, SendingPostsOnceAndTwoPaymentsSettleTheInvoice) {
  json::value invoice = data("finance_create_invoice_cmd",
                             R"({"data":{"invoiceId":"INV-1","total":30.3,"status":"draft"}})");
  const std::string id(invoice.at("_id").as_string());
  data("finance_update_invoice_cmd", R"({"invoiceId":"INV-1","data":{"status":"sent"}})");
  data("finance_update_invoice_cmd", R"({"invoiceId":")" + id + R"(","data":{"status":"sent","note":"again"}})");
  EXPECT_EQ(posted_sources(), (std::vector<std::string>{"invoice:issued:INV-1"}));

  // One payment names the document id, the other the number: they settle together.
  data("finance_create_payment_cmd",
       R"({"data":{"invoiceId":")" + id + R"(","amount":10.1,"method":"check","status":"completed"}})");
  json::value pending = data("finance_create_payment_cmd",
                             R"({"data":{"invoiceId":"INV-1","amount":20.2,"status":"pending"}})");
  EXPECT_EQ(data("finance_get_invoice_cmd", R"({"invoiceId":"INV-1"})").at("status"), "sent");
  data("finance_update_payment_cmd",
       R"({"paymentId":")" + std::string(pending.at("_id").as_string()) + R"(","data":{"status":"completed"}})");
  json::value settled = data("finance_get_invoice_cmd", R"({"invoiceId":")" + id + R"("})");
  EXPECT_EQ(settled.at("status"), "paid");
  EXPECT_TRUE(settled.as_object().contains("updatedAt"));
  EXPECT_EQ(posted_sources().size(), 3u);  // the invoice and both payments, each once
  EXPECT_EQ(data("finance_get_payments_by_invoice_cmd", R"({"invoiceId":"INV-1"})").as_array().size(), 1u);
}

// One number, one invoice of the school: a create or a renumbering that
// would give a second invoice a number in use is refused and stores nothing,
// so the ledger keeps every invoice billed; another school may use it.
TEST_F(GeneralInvoices, AnInvoiceNumberIsTheSchoolsOwn) {
  const auto receivable = [&] {
    const json::value rows = data("accounting_get_trial_balance_cmd", "{" + org_arg() + "}");
    for (const json::value& row : rows.as_array()) {
      if (text_of(row, "code") == "1100") return row.at("balance").to_number<double>();
    }
    return 0.0;
  };
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"F-1","total":300,"status":"sent"}})");
  EXPECT_EQ(error("finance_create_invoice_cmd", R"({"data":{"invoiceId":"F-1","total":100,"status":"sent"}})"),
            "Invoice number F-1 is already in use");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"F-2","total":250,"status":"sent"}})");
  const json::value third = data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"F-3","total":50,"status":"sent"}})");
  EXPECT_EQ(error("finance_update_invoice_cmd", R"({"invoiceId":"F-3","data":{"invoiceId":"F-2","total":60}})"),
            "Invoice number F-2 is already in use");
  EXPECT_EQ(data("finance_get_invoice_cmd", R"({"invoiceId":")" + text_of(third, "_id") + R"("})").at("total"), 50);
  EXPECT_DOUBLE_EQ(receivable(), 600);
  // Keeping its own number, or taking a free one, is no clash; nor is no number.
  data("finance_update_invoice_cmd", R"({"invoiceId":"F-3","data":{"invoiceId":"F-3","note":"kept"}})");
  data("finance_update_invoice_cmd", R"({"invoiceId":"F-3","data":{"invoiceId":"F-4"}})");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":null,"total":1}})");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":null,"total":1}})");
  EXPECT_DOUBLE_EQ(receivable(), 600);

  // One number is the reference the ledger posts it under: the text byte for
  // byte, so these spellings are numbers of their own and each is billed,
  // and the `_id` of an invoice whose number is not a text, which no text
  // number may take.
  for (const char* number : {R"(" F-1 ")", R"("f-1")", "7", "7"}) {
    data("finance_create_invoice_cmd", R"({"data":{"invoiceId":)" + std::string(number) + R"(,"total":10,"status":"sent"}})");
  }
  EXPECT_DOUBLE_EQ(receivable(), 640);
  const std::string unnumbered =
      text_of(data("finance_create_invoice_cmd", R"({"data":{"invoiceId":null,"total":5,"status":"sent"}})"), "_id");
  const std::string taken = "Invoice number " + unnumbered + " is already in use";
  EXPECT_EQ(error("finance_create_invoice_cmd",
                  R"({"data":{"invoiceId":")" + unnumbered + R"(","total":100,"status":"sent"}})"), taken);
  EXPECT_EQ(error("finance_update_invoice_cmd", R"({"invoiceId":"F-4","data":{"invoiceId":")" + unnumbered + R"("}})"),
            taken);
  EXPECT_DOUBLE_EQ(receivable(), 645);

  register_owner("bursar@elm.example", "Elm");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"F-1","total":70,"status":"sent"}})");
  EXPECT_EQ(collection("invoices").size(), 11u);
}

TEST_F(GeneralInvoices, AnInvoiceWithoutAPositiveTotalIsNeverPaid) {
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"N","status":"sent"}})");
  data("finance_create_payment_cmd", R"({"data":{"invoiceId":"N","amount":0,"status":"completed"}})");
  EXPECT_EQ(data("finance_get_invoice_cmd", R"({"invoiceId":"N"})").at("status"), "sent");
}

TEST_F(GeneralInvoices, APaymentThePagesMarkAsAMirrorPostsAndUnknownKeysAreNotFound) {
  json::value marked = data("finance_create_payment_cmd",
                            R"({"data":{"sourceType":"pos","amount":5,"status":"pending"}})");
  const std::string id(marked.at("_id").as_string());
  data("finance_update_payment_cmd", R"({"paymentId":")" + id + R"(","data":{"status":"completed"}})");
  EXPECT_EQ(posted_sources(), (std::vector<std::string>{"payment:completed:" + id}));

  EXPECT_EQ(error("finance_update_invoice_cmd", R"({"invoiceId":"nope","data":7})"), "Invoice not found");
  EXPECT_EQ(error("finance_delete_invoice_cmd", R"({"invoiceId":"nope"})"), "Invoice not found");
  EXPECT_EQ(error("finance_update_payment_cmd", R"({"paymentId":"nope","data":7})"), "Payment not found");
  EXPECT_EQ(data("finance_get_invoice_cmd", R"({"invoiceId":"nope"})"), nullptr);
  json::value invoice = data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"D"}})");
  EXPECT_EQ(error("finance_update_invoice_cmd", R"({"invoiceId":"D","data":[]})"), "Invalid invoice patch");
  EXPECT_EQ(data("finance_delete_invoice_cmd", R"({"invoiceId":"D"})"), true);
}

TEST_F(GeneralInvoices, ListsKeepToTheCallersSchoolAndRange) {
  put_collection("invoices", R"([
    {"_id":"a","orgId":")" + company_ + R"(","createdAt":"2024-03-31T20:00:00.000Z"},
    {"_id":"b","orgId":")" + company_ + R"(","createdAt":"2024-04-01T00:00:00.000Z"},
    {"_id":"c","orgId":")" + company_ + R"("},
    {"_id":"d","orgId":"other","createdAt":"2024-03-10T00:00:00.000Z"}])");
  json::value listed = data("finance_get_invoices_by_org_cmd",
                            R"({"range":{"startDate":"2024-03-01","endDate":"2024-03-31"}})");
  ASSERT_EQ(listed.as_array().size(), 2u);
  EXPECT_EQ(listed.as_array()[0].at("_id"), "a");
  EXPECT_EQ(listed.as_array()[1].at("_id"), "c");
  EXPECT_EQ(data("finance_get_invoices_by_org_cmd", R"({"range":null,"orgId":null})").as_array().size(), 3u);

  put_collection("cashier_transactions", R"([{"_id":"t","orgId":")" + company_ + R"(","type":"sale","amount":3}])");
  EXPECT_EQ(error("finance_get_payments_by_org_cmd", R"({"orgId":""})"), "Cannot access another organization");
  EXPECT_TRUE(collection("payments").empty());  // refused before the sweep
  EXPECT_EQ(data("finance_get_payments_by_org_cmd", "{" + org_arg() + "}").as_array().size(), 1u);
}

// The list answers with the payments' stored text and the mirrors its sweep
// just added, newest first by `createdAt` (an escaped one read as its text,
// a missing one last); the next list, with nothing left to mirror, the same.
TEST_F(GeneralInvoices, ThePaymentsListOrdersStoredPaymentsAndNewMirrorsNewestFirst) {
  const std::string org = R"("orgId":")" + company_ + R"(")";
  const std::string stored = "{\"_id\":\"p1\"," + org + R"(,"amount":1.50,"createdAt":"2026-01-03T00:00:00Z"})";
  const std::string plaintext = "[" + stored + ",{\"_id\":\"p2\"," + org + R"(,"amount":2},{"_id":"p3",)" + org +
                                R"(,"createdAt":"2026-01-0\u0031T00:00:00Z"},{"_id":"x","orgId":"other","createdAt":"2026-01-05T00:00:00Z"}])";
  const std::string file_name = local_collection_file_name("payments");
  std::ofstream(app_.db_dir() / file_name, std::ios::binary | std::ios::trunc) << sealed_envelope(plaintext, file_name);
  put_collection("cashier_transactions", "[{\"_id\":\"t1\"," + org +
                                             R"(,"type":"sale","amount":3,"createdAt":"2026-01-02T00:00:00Z"},{"_id":"t2",)" +
                                             org + R"(,"type":"deposit","amount":4,"createdAt":"2026-01-04T00:00:00Z"}])");
  for (int run = 0; run < 2; ++run) {
    const CommandReply reply = call("finance_get_payments_by_org_cmd", "{" + org_arg() + "}");
    ASSERT_TRUE(reply.resolved) << reply.text;
    EXPECT_NE(reply.text.find(stored), std::string::npos) << run;
    const json::value answer = parse(reply.text);
    std::vector<std::string> order;
    for (const json::value& payment : answer.at("data").as_array()) {
      const json::value* ref = payment.as_object().if_contains("sourceRef");
      order.emplace_back(ref != nullptr ? ref->as_string() : payment.at("_id").as_string());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"cashier:t2", "p1", "cashier:t1", "p3", "p2"})) << run;
  }
}

}  // namespace
}  // namespace oak::testing
