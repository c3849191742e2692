// A record belongs to one school: a `companyId` naming school A on school B's
// record counts for nothing and is dropped by B's creates, patches and raw
// writes; a raw write of B cannot take the id of A's document, and B's delete
// and update by an id reach only B's documents.
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class OneSchoolPerRecord : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    a_invoice_ = text_of(data("finance_create_invoice_cmd", R"({"data":{"customerName":"A's","total":5}})"), "_id");
    json::object other = register_owner("head@elm.example", "Elm", "pw-elm");
    b_company_ = text_of(other.at("user"), "companyId");
  }
  void as_a() { sign_in("head@oak.example", "pw-owner"); }
  void as_b() { sign_in("head@elm.example", "pw-elm"); }
  std::string with_a(const std::string& fields) { return R"("companyId":")" + company_ + R"(",)" + fields; }
  std::vector<std::string> names_in(const json::value& list, std::string_view key) {
    std::vector<std::string> names;
    for (const json::value& record : list.as_array()) names.push_back(text_of(record, key));
    return names;
  }

  std::string a_invoice_;
  std::string b_company_;
};

TEST_F(OneSchoolPerRecord, BsCompanyIdOnACreateAPatchOrARawWriteReachesNothingOfAs) {
  as_b();
  const std::string made = text_of(
      data("finance_create_invoice_cmd", "{\"data\":{" + with_a(R"("customerName":"planted","total":1000})") + "}"),
      "_id");
  data("finance_create_invoice_cmd", R"({"data":{"customerName":"patched","total":1}})");
  const std::string patched = text_of(collection("invoices").back(), "_id");
  data("finance_update_invoice_cmd", R"({"invoiceId":")" + patched + R"(","data":{)" + with_a(R"("total":2})") + "}");
  answer("write_collection", R"({"collection":"budgets","docs":[{)" + with_a(R"("name":"raw"})") + "]}");
  // The record kinds of their own (payroll) drop it on a patch as well.
  const std::string pay = text_of(
      data("payroll_create_record_cmd", "{\"data\":{" + with_a(R"("gross":100})") + "}"), "_id");
  data("payroll_update_record_cmd", R"({"recordId":")" + pay + R"(","data":{)" + with_a(R"("gross":200})") + "}");
  EXPECT_FALSE(collection("payroll_records").front().as_object().contains("companyId"));

  for (const json::value& stored : collection("invoices")) {
    if (text_of(stored, "_id") == made || text_of(stored, "_id") == patched) {
      EXPECT_FALSE(stored.as_object().contains("companyId")) << to_compact_json(stored);
    }
  }
  const json::value budget = collection("budgets").front();
  EXPECT_EQ(text_of(budget, "orgId"), b_company_);
  EXPECT_FALSE(budget.as_object().contains("companyId"));

  as_a();
  EXPECT_EQ(names_in(data("finance_get_invoices_by_org_cmd"), "customerName"), std::vector<std::string>{"A's"});
  EXPECT_TRUE(answer("read_collection", R"({"collection":"budgets"})").as_array().empty());
  // An older file's record of B that also names A still belongs to B alone.
  put_collection("budgets", R"([{"_id":"old","orgId":")" + b_company_ + R"(","companyId":")" + company_ + R"("}])");
  EXPECT_TRUE(answer("read_collection", R"({"collection":"budgets"})").as_array().empty());
}

TEST_F(OneSchoolPerRecord, AReusedIdIsRefusedAndBsChangesByIdLeaveAsDocumentAlone) {
  as_b();
  EXPECT_EQ(rejection("write_collection", R"({"collection":"invoices","docs":[{"_id":")" + a_invoice_ + R"("}]})"),
            "Cannot write documents of another organization");
  // Even when an older file already holds B's document under A's id.
  auto invoices = collection("invoices");
  invoices.push_back(json::object{{"_id", a_invoice_}, {"orgId", b_company_}, {"customerName", "B's"}});
  put_collection("invoices", to_compact_json(json::value(invoices)));
  data("finance_update_invoice_cmd", R"({"invoiceId":")" + a_invoice_ + R"(","data":{"total":9}})");
  data("finance_delete_invoice_cmd", R"({"invoiceId":")" + a_invoice_ + R"("})");

  as_a();
  const json::value mine = data("finance_get_invoices_by_org_cmd");
  ASSERT_EQ(mine.as_array().size(), 1u);
  EXPECT_EQ(text_of(mine.as_array()[0], "customerName"), "A's");
  EXPECT_EQ(mine.as_array()[0].at("total").to_number<double>(), 5);
}

}  // namespace
}  // namespace oak::testing
