// The fee office through the real command table: exact answers, messages in
// the order they are tested, key orders, the access gate and the isolation of
// one school's records from another's.
#include <set>

#include "school/school_term/calendar_math.hpp"
#include "support/envelope_checks.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// Reads the names in the order the object holds them. Boost.JSON keeps members in insertion order,
// so comparing this list with an expected one checks both which members exist and the order they
// were written in.
std::vector<std::string> keys_in(const json::value& value) {
  std::vector<std::string> keys;
  for (const auto& member : value.as_object()) keys.emplace_back(member.key());
  return keys;
}

// Every test starts with one student made through the real create command, so invoices and
// scholarships have someone to belong to. The base class is set up first because the student
// command depends on it.
class FeeCommands : public EnvelopeTest {
 protected:
  void SetUp() override {
    EnvelopeTest::SetUp();
    student_id_ = text_of(data("school_create_student_cmd",
                               R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":"c1","className":"1A"}})"),
                          "_id");
  }

  // The text in fields is pasted as it stands after a comma, so it must hold at least one member
  // and no trailing comma. Passing "amount":5 sends an input of studentId, feeType "tuition" and
  // amount 5. The result is the new invoice's _id.
  std::string invoice(const std::string& fields) {
    return text_of(data("fees_create_invoice_cmd",
                        R"({"input":{"studentId":")" + student_id_ + R"(","feeType":"tuition",)" + fields + "}}"),
                   "_id");
  }
  // Keeps the order of the answer, so a comparison with an expected list also checks the sorting.
  std::vector<std::string> ids(const json::value& list) {
    std::vector<std::string> out;
    for (const auto& document : list.as_array()) out.push_back(text_of(document, "_id"));
    return out;
  }

  // The id that invoice() reads at the moment it is called. A test that makes another student must
  // store the new id here before using that helper.
  std::string student_id_;
};

TEST_F(FeeCommands, TheTableHoldsTheSubsystemsCommands) {
  std::map<std::string, int> per_prefix;
  for (const auto& entry : command_table().entries()) {
    for (std::string prefix : {"fees_", "payments_", "currencies_", "receipt_"}) {
      // With a start position of 0, rfind can match only at the beginning of the name, so this is
      // a starts-with test. No prefix here begins with another, so a command is counted once at
      // most.
      if (entry->name.rfind(prefix, 0) == 0) ++per_prefix[prefix];
    }
  }
  // A prefix without commands never enters the map, so a missing group fails the comparison just
  // as a wrong count does. Adding or removing a command under these prefixes means changing the
  // number here.
  EXPECT_EQ(per_prefix, (std::map<std::string, int>{{"currencies_", 9}, {"fees_", 13}, {"payments_", 3}, {"receipt_", 2}}));
}

TEST_F(FeeCommands, InvoiceCreateChecksInOrderAndStoresNothingOnFailure) {
  put_collection("school_students", R"([{"_id":"foreign","orgId":"elsewhere","firstName":"X"}])");
  // The student is created again once the collection has been put in place, and the fixture's id
  // is replaced because invoice() uses it at the end of the test.
  student_id_ = text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  const std::string s = student_id_;
  // Rows with several faults pin the order of the checks. The second one lacks a studentId and
  // also has a bad fee type and a negative amount, yet only the studentId is reported. The foreign
  // student exists, but under another orgId, and gets the same answer as one that doesn't exist.
  const std::pair<std::string, std::string> cases[] = {
      {R"([1])", "Invalid invoice payload"},
      {R"({"feeType":"x","amount":-1})", "studentId is required"},
      {R"({"studentId":"","feeType":"tuition","amount":5})", "studentId is required"},
      {R"({"studentId":")" + s + R"(","amount":5})", "feeType is required"},
      {R"({"studentId":")" + s + R"(","feeType":7,"amount":5})", "feeType is required"},
      // A text outside the fee types, compared exactly, is no fee type.
      {R"({"studentId":")" + s + R"(","feeType":"Tuition","amount":5})", "feeType is required"},
      {R"({"studentId":")" + s + R"(","feeType":"books","amount":5})", "feeType is required"},
      {R"({"studentId":")" + s + R"(","feeType":"exam","amount":5})", "feeType is required"},
      {R"({"studentId":")" + s + R"(","feeType":"tuition","amount":"5"})", "amount must be a number"},
      {R"({"studentId":")" + s + R"(","feeType":"tuition","amount":0})", "amount must be > 0"},
      {R"({"studentId":"foreign","feeType":"tuition","amount":5})", "Student not found"},
      // An invoice is in the school's currency (USD here) or refused, never stored and ignored.
      {R"({"studentId":")" + s + R"(","feeType":"tuition","amount":5,"currency":"ZAR"})",
       "Invoice currency must be the school's currency (USD)"},
      {R"({"studentId":")" + s + R"(","feeType":"tuition","amount":5,"currency":7})",
       "Invoice currency must be the school's currency (USD)"},
  };
  // The input is pasted in as a whole JSON value, which is how a bare array such as [1] can be
  // sent where an object is expected.
  for (const auto& [input, message] : cases) {
    EXPECT_EQ(error("fees_create_invoice_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  // No invoice was made before the loop, so a single look afterwards proves that none of the
  // refused inputs left a record.
  EXPECT_TRUE(collection("school_fee_invoices").empty());
  // The lower-case "usd" is accepted for a USD school, so letter case doesn't matter in the
  // currency. The invoice then shows that an update is held to the same rule as a create.
  const std::string own = invoice(R"("amount":5,"currency":"usd")");
  EXPECT_EQ(error("fees_update_invoice_cmd", R"({"invoiceId":")" + own + R"(","input":{"currency":"EUR"}})"),
            "Invoice currency must be the school's currency (USD)");
}

// Every amount the fee office is given is a JSON number: anything else is
// refused, naming the member, and nothing is stored.
TEST_F(FeeCommands, EveryAmountGivenIsAJsonNumber) {
  // These three records give the update commands real targets, so a refusal comes from the amount
  // and not from a record that can't be found.
  const std::string invoice_id = invoice(R"("amount":100,"paidAmount":20)");
  const std::string structure_id = text_of(
      data("fees_create_structure_cmd", R"({"input":{"name":"Bus","feeType":"transport","amount":50}})"), "_id");
  const std::string scholarship_id = text_of(
      data("fees_create_scholarship_cmd",
           R"({"input":{"studentId":")" + student_id_ + R"(","name":"Merit","amount":10}})"), "_id");
  // One place where an amount can be given: the command, its arguments up to that member, the
  // member itself and the collection that must stay unchanged.
  struct Command {
    std::string name;
    // Ends in an opening brace or a comma, so the member can follow directly. The loop adds the
    // member, its value and the two closing braces.
    std::string before;  // the arguments up to the member
    // Used twice: as the key in the arguments and as the first word of the expected message.
    const char* member;
    const char* collection;
  };
  const std::string create_invoice = R"({"input":{"studentId":")" + student_id_ + R"(","feeType":"tuition",)";
  // Members that come before the tested one are valid, so the tested one is the only fault. The
  // paidAmount row carries an amount of 5, and the new scholarship has a percent of 10, which
  // shows that a bad amount is refused even when the percent alone would be enough for an award.
  const Command commands[] = {
      {"fees_create_invoice_cmd", create_invoice, "amount", "school_fee_invoices"},
      {"fees_create_invoice_cmd", create_invoice + R"("amount":5,)", "paidAmount", "school_fee_invoices"},
      {"fees_update_invoice_cmd", R"({"invoiceId":")" + invoice_id + R"(","input":{)", "amount", "school_fee_invoices"},
      {"fees_update_invoice_cmd", R"({"invoiceId":")" + invoice_id + R"(","input":{)", "paidAmount",
       "school_fee_invoices"},
      {"fees_create_structure_cmd", R"({"input":{"name":"Hostel","feeType":"hostel",)", "amount",
       "school_fee_structures"},
      {"fees_update_structure_cmd", R"({"structureId":")" + structure_id + R"(","input":{)", "amount",
       "school_fee_structures"},
      {"fees_create_scholarship_cmd",
       R"({"input":{"studentId":")" + student_id_ + R"(","name":"Sport","percent":10,)", "amount",
       "school_scholarships"},
      {"fees_update_scholarship_cmd", R"({"scholarshipId":")" + scholarship_id + R"(","input":{)", "amount",
       "school_scholarships"},
  };
  for (const Command& command : commands) {
    // The whole collection is kept as text, so a change to any member of any record shows up, not
    // just a change in the number of records.
    const std::string stored = to_compact_json(json::value(collection(command.collection)));
    for (const char* value : {R"("5")", "null", "true", "{}", "[5]"}) {
      // For the first row and the first value this gives an input ending in "amount":"5"}}. Text
      // that looks like a number is refused like null, true, an object or an array.
      const std::string args = command.before + "\"" + command.member + "\":" + value + "}}";
      EXPECT_EQ(error(command.name, args), std::string(command.member) + " must be a number") << args;
    }
    EXPECT_EQ(to_compact_json(json::value(collection(command.collection))), stored) << command.name;
  }
}

// A class's fee per term is read like an invoice's amount.
TEST_F(FeeCommands, AClassFeeIsAFiniteAmountFromZeroToTheLimit) {
  const std::string klass = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":1000}})"), "_id");
  // 1e308 is a finite double but far over the limit, so it gets the range message. The quoted
  // "1e400" is text and gets the same answer as true or a negative number.
  const std::pair<const char*, const char*> cases[] = {
      {"1e308", "feesPerTerm is out of range: an amount must be a finite number of at most 90,071,992,547,409.91"},
      {"-1", "feesPerTerm must be a number of at least 0"},
      {R"("1e400")", "feesPerTerm must be a number of at least 0"},
      {"true", "feesPerTerm must be a number of at least 0"},
  };
  // Each bad fee goes to both create and update, which must answer with the same words.
  for (const auto& [fee, message] : cases) {
    EXPECT_EQ(error("school_create_class_cmd", std::string(R"({"input":{"name":"F","feesPerTerm":)") + fee + "}}"),
              message) << fee;
    EXPECT_EQ(error("school_update_class_cmd",
                    R"({"classId":")" + klass + R"(","input":{"feesPerTerm":)" + fee + "}}"), message) << fee;
  }
  // Still one class, so no refused create was stored, and its fee of 1000 below shows that no
  // refused update was applied.
  EXPECT_EQ(collection("school_classes").size(), 1u);
  EXPECT_DOUBLE_EQ(collection("school_classes")[0].at("feesPerTerm").to_number<double>(), 1000);
  // A change keeps the fee it replaced, for the terms charged before it.
  data("school_update_class_cmd", R"({"classId":")" + klass + R"(","input":{"feesPerTerm":1200}})");
  const json::value history = collection("school_classes")[0].at("feeHistory");
  // The first change leaves two entries, oldest first: the 1000 the class was created with, then
  // the 1200 that replaced it. ASSERT stops the test here if the size is wrong, before the entries
  // are read by index.
  ASSERT_EQ(history.as_array().size(), 2u);
  EXPECT_DOUBLE_EQ(history.at(0).at("feesPerTerm").to_number<double>(), 1000);
  EXPECT_DOUBLE_EQ(history.at(1).at("feesPerTerm").to_number<double>(), 1200);
  // It stands from the term it names: without one, this term; else the next.
  const json::value term = data("school_get_current_academic_term_cmd");
  // Only the first ten characters, the YYYY-MM-DD part, are compared with the term's start date.
  EXPECT_EQ(std::string(text_of(history.at(1), "from")).substr(0, 10), text_of(term, "startDate"));
  EXPECT_EQ(text_of(history.at(1), "fromTermId"), text_of(term, "id"));
  // A reference into term, which stays alive to the end of the test.
  const json::value& next = term.at("nextTerm");
  data("school_update_class_cmd",
       R"({"classId":")" + klass + R"(","input":{"feesPerTerm":1300},"termId":")" + text_of(next, "id") + R"("})");
  const json::value later = collection("school_classes")[0].at("feeHistory");
  // The second change adds a third entry at the end, and this one starts with the next term
  // because termId named it.
  ASSERT_EQ(later.as_array().size(), 3u);
  EXPECT_EQ(std::string(text_of(later.at(2), "from")).substr(0, 10), text_of(next, "startDate"));
  EXPECT_EQ(text_of(later.at(2), "fromTermId"), text_of(next, "id"));
  // The chosen term is recorded in the history entry and isn't left on the class as a member of
  // its own.
  EXPECT_FALSE(collection("school_classes")[0].as_object().contains("feeFromTermId"));
}

TEST_F(FeeCommands, InvoiceCreateBuildsTheDocument) {
  json::value created = data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student_id_ +
                                                            R"(","feeType":"tuition","amount":100,"paidAmount":0,)"
                                                            R"("dueDate":"2000-01-01","invoiceNumber":"mine","recordedBy":"me",)"
                                                            R"("termLabel":"Given","notes":null,"structureId":"f1","other":1}})");
  // The exact list shows what happens to the input: the null notes and the unknown member "other"
  // are dropped, while dueDate and structureId are kept. Members such as paidByHand and
  // figuredPaid are added without being given.
  EXPECT_EQ(keys_in(created),
            (std::vector<std::string>{"_id", "orgId", "studentId", "feeType", "amount", "paidAmount", "paidByHand",
                                      "figuredPaid", "settledAmount", "status", "invoiceNumber", "recordedBy", "createdAt", "updatedAt", "studentFirstName",
                                      "studentLastName", "studentNumber", "classId", "className", "dueDate",
                                      "structureId", "termId", "termLabel"}));
  const std::string id = text_of(created, "_id");
  // The number is derived from the record's own id, so the given "mine" is ignored. An id starting
  // with 3fa85f64 gives FEE-3FA85F64.
  std::string number = "FEE-" + id.substr(0, 8);
  // The cast to unsigned char is needed because toupper has undefined behaviour for negative
  // values other than EOF, and plain char may be signed.
  for (char& c : number) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(text_of(created, "invoiceNumber"), number);
  // The recorder is the signed-in user, whatever the input says.
  EXPECT_EQ(text_of(created, "recordedBy"), owner_id_);
  // as_double throws unless the value is held as a double, so this also checks that the integer 0
  // from the input was stored as a floating-point amount.
  EXPECT_EQ(created.at("paidAmount").as_double(), 0);
  // Nothing is paid and the due date is long past.
  EXPECT_EQ(text_of(created, "status"), "overdue");
  EXPECT_EQ(text_of(created, "orgId"), company_);
  // No term id given: the current term's id and label replace the given label.
  EXPECT_FALSE(text_of(created, "termId").empty());
  EXPECT_NE(text_of(created, "termLabel"), "Given");
  EXPECT_EQ(collection("school_fee_invoices").size(), 1u);

  // The rows show which rule wins. A part payment gives "partial" even when the due date has
  // passed, an invoice due today is not yet overdue, and an empty due date counts as none. A given
  // "cancelled" is kept, but "Paid" is not taken at its word: with nothing paid the status is
  // worked out as pending.
  const std::pair<std::string, std::string> statuses[] = {
      {R"("amount":100,"paidAmount":100)", "paid"},
      {R"("amount":100,"paidAmount":50,"dueDate":"2000-01-01")", "partial"},
      {R"("amount":100,"dueDate":")" + today_date_text() + R"(")", "pending"},
      {R"("amount":100,"dueDate":"")", "pending"},
      {R"("amount":100,"status":"cancelled")", "cancelled"},
      {R"("amount":100,"status":"Paid")", "pending"},
  };
  for (const auto& [fields, status] : statuses) {
    json::value one = data("fees_create_invoice_cmd",
                           R"({"input":{"studentId":")" + student_id_ + R"(","feeType":"misc",)" + fields + "}}");
    EXPECT_EQ(text_of(one, "status"), status) << fields;
  }
}

TEST_F(FeeCommands, AnInvoiceWithoutATermFailsWhenTheSettingsCannotBeRead) {
  damage("school_settings");
  // The expected message is taken from the settings command itself, so the invoice command must
  // pass on the same failure word for word.
  const std::string unreadable = error("school_get_settings_cmd");
  // If reading the settings gave no error, the comparisons below would prove nothing, so the test
  // stops here.
  ASSERT_FALSE(unreadable.empty());
  EXPECT_EQ(error("fees_create_invoice_cmd",
                  R"({"input":{"studentId":")" + student_id_ + R"(","feeType":"tuition","amount":100}})"),
            unreadable);
  EXPECT_TRUE(collection("school_fee_invoices").empty());
  // One that names its term is refused too: what the account pays into it cannot be read.
  EXPECT_EQ(error("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student_id_ +
                                                 R"(","feeType":"tuition","amount":100,"termId":"2026-T1"}})"),
            unreadable);
  EXPECT_TRUE(collection("school_fee_invoices").empty());
}

TEST_F(FeeCommands, InvoiceUpdateRecomputesTheStatusButKeepsACancellation) {
  const std::string open = invoice(R"("amount":100)");
  // The patch also tries to move the invoice to another student and renumber it. Both members are
  // ignored without an error, and the payment is still applied.
  json::value paid = data("fees_update_invoice_cmd",
                          R"({"invoiceId":")" + open + R"(","input":{"paidAmount":100,"studentId":"x","invoiceNumber":"y"}})");
  EXPECT_EQ(text_of(paid, "status"), "paid");
  EXPECT_EQ(text_of(paid, "studentId"), student_id_);
  EXPECT_NE(text_of(paid, "invoiceNumber"), "y");
  // A status the page sends back as it stood never outlives the money.
  json::value pinned = data("fees_update_invoice_cmd",
                            R"({"invoiceId":")" + open + R"(","input":{"paidAmount":100,"status":"pending"}})");
  // 100 of 100 is paid, so the status is worked out as paid although the patch said pending.
  EXPECT_EQ(text_of(pinned, "status"), "paid");

  const std::string withdrawn = invoice(R"("amount":100,"dueDate":"2000-01-01","status":"cancelled")");
  json::value noted = data("fees_update_invoice_cmd", R"({"invoiceId":")" + withdrawn + R"(","input":{"notes":"n"}})");
  // Unpaid and due in 2000, this invoice would be overdue by its figures, but a change that
  // doesn't mention the status leaves the cancellation in place.
  EXPECT_EQ(text_of(noted, "status"), "cancelled");
  json::value revived =
      data("fees_update_invoice_cmd", R"({"invoiceId":")" + withdrawn + R"(","input":{"status":"pending"}})");
  // Sending "pending" lifts the cancellation, and the status is then worked out afresh from the
  // money and the due date, which gives overdue.
  EXPECT_EQ(text_of(revived, "status"), "overdue");

  EXPECT_EQ(error("fees_update_invoice_cmd", R"({"invoiceId":")" + open + R"(","input":null})"), "Invalid patch");
  EXPECT_EQ(error("fees_update_invoice_cmd", R"({"invoiceId":")" + open + R"(","input":{"feeType":"Uniform"}})"),
            "Invalid feeType");
  EXPECT_EQ(error("fees_update_invoice_cmd", R"({"invoiceId":"missing","input":{}})"), "Invoice not found");
}

TEST_F(FeeCommands, InvoiceListFiltersAndOrdersByDueDate) {
  const std::string undated = invoice(R"("amount":10)");
  const std::string early = invoice(R"("amount":10,"dueDate":"2030-01-01")");
  const std::string late = invoice(R"("amount":10,"dueDate":"2030-06-01","paidAmount":10)");
  // The latest due date comes first and an invoice without one comes last.
  EXPECT_EQ(ids(data("fees_get_invoices_cmd")), (std::vector<std::string>{late, early, undated}));
  // The word "all" in a filter means no restriction on that member.
  EXPECT_EQ(ids(data("fees_get_invoices_cmd", R"({"filters":{"status":"all","studentId":"all"}})")),
            (std::vector<std::string>{late, early, undated}));
  EXPECT_EQ(ids(data("fees_get_invoices_cmd", R"({"filters":{"status":"paid"}})")), (std::vector<std::string>{late}));
  // The record by position: [status, studentId].
  EXPECT_EQ(ids(data("fees_get_invoices_cmd", R"({"filters":["pending",")" + student_id_ + R"("]})")),
            (std::vector<std::string>{early, undated}));
  EXPECT_EQ(ids(data("fees_get_invoices_cmd", R"({"filters":{"studentId":"someone else"}})")),
            (std::vector<std::string>{}));
  // A status that isn't text, or a positional record with one of its two values left out, is
  // rejected rather than read as no filter.
  EXPECT_FALSE(rejection("fees_get_invoices_cmd", R"({"filters":{"status":5}})").empty());
  EXPECT_FALSE(rejection("fees_get_invoices_cmd", R"({"filters":["pending"]})").empty());

  // The whole answer is compared, including the null data. Deleting the same invoice again then
  // finds nothing.
  EXPECT_EQ(call("fees_delete_invoice_cmd", R"({"invoiceId":")" + early + R"("})").text, R"({"success":true,"data":null})");
  EXPECT_EQ(error("fees_delete_invoice_cmd", R"({"invoiceId":")" + early + R"("})"), "Invoice not found");
}

TEST_F(FeeCommands, StructuresKeepTheCatalogue) {
  // A name of spaces counts as missing, and fee types are compared exactly, as for invoices. The
  // limit differs, though: a structure may cost 0, as Alpha does below, while an invoice must be
  // above 0.
  const std::pair<std::string, std::string> refusals[] = {
      {R"("x")", "Invalid fee structure payload"},
      {R"({})", "name is required"},
      {R"({"name":"  ","feeType":"tuition","amount":1})", "name is required"},
      {R"({"name":"Bus","feeType":"Tuition","amount":1})", "feeType is required"},
      {R"({"name":"Bus","feeType":"transport","amount":-0.01})", "amount must be >= 0"},
      {R"({"name":"Bus","feeType":"transport","amount":"50"})", "amount must be a number"},
  };
  for (const auto& [input, message] : refusals) {
    EXPECT_EQ(error("fees_create_structure_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  json::value beta = data("fees_create_structure_cmd",
                          R"({"input":{"name":" beta ","feeType":"transport","amount":350,"active":"no",)"
                          R"("educationLevel":"primary","term":null,"frequency":"termly"}})");
  // The null term is dropped, and "active" is present though the input gave it as text.
  EXPECT_EQ(keys_in(beta), (std::vector<std::string>{"_id", "orgId", "name", "feeType", "amount", "active", "recordedBy",
                                                     "createdAt", "updatedAt", "educationLevel", "frequency"}));
  EXPECT_EQ(text_of(beta, "name"), "beta");
  // The input held the integer 350, but the amount is stored as a double.
  EXPECT_TRUE(beta.at("amount").is_double());
  // "no" is not a boolean, so it is ignored and the structure is active by default.
  EXPECT_EQ(beta.at("active"), true);
  const std::string alpha_caps = text_of(
      data("fees_create_structure_cmd", R"({"input":{"name":"Alpha","feeType":"misc","amount":0,"active":false}})"),
      "_id");
  const std::string alpha = text_of(
      data("fees_create_structure_cmd", R"({"input":{"name":"alpha","feeType":"misc","amount":1}})"), "_id");
  const std::string beta_id = text_of(beta, "_id");
  // beta was created first but comes last, so the order follows the name and not the time of
  // creation. Null filters are accepted and list everything.
  EXPECT_EQ(ids(data("fees_get_structures_cmd", R"({"filters":null})")),
            (std::vector<std::string>{alpha_caps, alpha, beta_id}));
  // Structures without an education level don't match the filter and are left out.
  EXPECT_EQ(ids(data("fees_get_structures_cmd", R"({"filters":{"educationLevel":"primary"}})")),
            (std::vector<std::string>{beta_id}));

  json::value updated = data("fees_update_structure_cmd", R"({"structureId":")" + beta_id +
                                                              R"(","input":{"feeType":5,"recordedBy":"x","amount":-3}})");
  EXPECT_EQ(updated.at("feeType"), 5);
  // The recorder stays the user who created the structure, as a recordedBy in the patch is
  // ignored.
  EXPECT_EQ(text_of(updated, "recordedBy"), owner_id_);
  EXPECT_EQ(error("fees_update_structure_cmd", R"({"structureId":")" + beta_id + R"(","input":[]})"), "Invalid patch");
  EXPECT_EQ(error("fees_update_structure_cmd", R"({"structureId":")" + beta_id + R"(","input":{"feeType":"Hostel"}})"),
            "Invalid feeType");
  EXPECT_EQ(call("fees_delete_structure_cmd", R"({"structureId":")" + alpha + R"("})").text,
            R"({"success":true,"data":null})");
  EXPECT_EQ(error("fees_delete_structure_cmd", R"({"structureId":")" + alpha + R"("})"), "Fee structure not found");
}

TEST_F(FeeCommands, ScholarshipsRecordAwards) {
  const std::string s = student_id_;
  // A percent given as text doesn't count as one, so the award has neither percent nor amount. A
  // studentId of two spaces isn't empty, so it passes the first check and fails only when the
  // student is looked up, after the name and percent checks.
  const std::pair<std::string, std::string> refusals[] = {
      {"null", "Invalid scholarship payload"},
      {R"({"studentId":""})", "studentId is required"},
      {R"({"studentId":")" + s + R"(","name":" "})", "name is required"},
      {R"({"studentId":")" + s + R"(","name":"Merit","percent":"50"})", "percent or amount is required"},
      {R"({"studentId":"  ","name":"Merit","percent":50})", "Student not found"},
  };
  for (const auto& [input, message] : refusals) {
    EXPECT_EQ(error("fees_create_scholarship_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  json::value merit = data("fees_create_scholarship_cmd", R"({"input":{"studentId":")" + s +
                                                              R"(","name":" Merit ","status":"Expired","amount":100,)"
                                                              R"("percent":25,"sponsor":null,"notes":"n"}})");
  // Percent comes before amount although the input gave them the other way round, so the order is
  // the command's own. The null sponsor is dropped.
  EXPECT_EQ(keys_in(merit),
            (std::vector<std::string>{"_id", "orgId", "studentId", "name", "status", "recordedBy", "createdAt",
                                      "updatedAt", "studentFirstName", "studentLastName", "studentNumber", "classId",
                                      "className", "percent", "amount", "notes"}));
  // On create, an unknown status falls back to active without an error. On update, the same word
  // is refused below.
  EXPECT_EQ(text_of(merit, "status"), "active");
  EXPECT_TRUE(merit.at("percent").is_double());
  const std::string id = text_of(merit, "_id");
  EXPECT_EQ(error("fees_update_scholarship_cmd", R"({"scholarshipId":")" + id + R"(","input":{"status":"Expired"}})"),
            "Invalid scholarship status");
  json::value revoked = data("fees_update_scholarship_cmd",
                             R"({"scholarshipId":")" + id + R"(","input":{"status":"revoked","percent":null,"studentId":"x"}})");
  // Unlike on create, where a null member is dropped, a null percent in a patch is stored as null.
  // The studentId in the patch is ignored.
  EXPECT_TRUE(revoked.at("percent").is_null());
  EXPECT_EQ(text_of(revoked, "studentId"), s);
  EXPECT_EQ(ids(data("fees_get_scholarships_cmd", R"({"filters":{"status":"revoked"}})")), (std::vector<std::string>{id}));
  EXPECT_EQ(ids(data("fees_get_scholarships_cmd", R"({"filters":{"status":"active"}})")), (std::vector<std::string>{}));
}

TEST_F(FeeCommands, FiguresFollowTheRecords) {
  invoice(R"("amount":100,"paidAmount":40)");
  invoice(R"("amount":200,"status":"cancelled")");
  data("fees_create_scholarship_cmd", R"({"input":{"studentId":")" + student_id_ + R"(","name":"M","percent":5}})");
  json::value stats = data("fees_get_stats_cmd");
  EXPECT_EQ(keys_in(stats), (std::vector<std::string>{"structures", "invoices", "billed", "collected", "outstanding",
                                                      "overdue", "scholarships", "activeScholarships",
                                                      "classesWithFees"}));
  // The cancelled invoice still counts among the invoices, but its 200 is left out of the money:
  // 100 is billed, 40 of it is paid and 60 is outstanding.
  EXPECT_EQ(stats.at("invoices"), 2);
  EXPECT_EQ(stats.at("billed").as_double(), 100);
  EXPECT_EQ(stats.at("outstanding").as_double(), 60);
  EXPECT_EQ(stats.at("activeScholarships"), 1);
}

TEST_F(FeeCommands, AnotherSchoolsRecordsAreNotFoundAndStayUntouched) {
  // The records are written straight into the collections with another school's orgId, since
  // commands run here would make them for this school.
  put_collection("school_fee_invoices", R"([{"_id":"i","orgId":"elsewhere","amount":1,"status":"pending"}])");
  put_collection("school_fee_structures", R"([{"_id":"f","orgId":"elsewhere","name":"F"}])");
  put_collection("school_scholarships", R"([{"_id":"s","orgId":"elsewhere","name":"S"}])");
  const std::string invoices = to_compact_json(collection("school_fee_invoices"));
  // Another school's record gets the same answer as an id that doesn't exist.
  EXPECT_EQ(error("fees_update_invoice_cmd", R"({"invoiceId":"i","input":{"amount":5}})"), "Invoice not found");
  EXPECT_EQ(error("fees_delete_invoice_cmd", R"({"invoiceId":"i"})"), "Invoice not found");
  EXPECT_EQ(error("fees_update_structure_cmd", R"({"structureId":"f","input":{}})"), "Fee structure not found");
  EXPECT_EQ(error("fees_delete_structure_cmd", R"({"structureId":"f"})"), "Fee structure not found");
  EXPECT_EQ(error("fees_update_scholarship_cmd", R"({"scholarshipId":"s","input":{}})"), "Scholarship not found");
  EXPECT_EQ(error("fees_delete_scholarship_cmd", R"({"scholarshipId":"s"})"), "Scholarship not found");
  EXPECT_EQ(to_compact_json(collection("school_fee_invoices")), invoices);
  EXPECT_EQ(collection("school_fee_structures").size(), 1u);
  EXPECT_EQ(collection("school_scholarships").size(), 1u);
  // The foreign invoice is still stored, so the empty list shows that reading is limited to the
  // school's own records.
  EXPECT_TRUE(data("fees_get_invoices_cmd").as_array().empty());
}

TEST_F(FeeCommands, AMemberWithoutFeesIsTurnedAwayEverywhere) {
  sign_in_as_member();
  // All thirteen fees_ commands counted in the table test are listed, so a new one needs a row
  // here too. Many arguments would fail a command's own checks, such as an input without a
  // studentId, so the access message shows that the gate is tested before the input.
  const std::pair<std::string, std::string> calls[] = {
      {"fees_get_invoices_cmd", "{}"},
      {"fees_create_invoice_cmd", R"({"input":{}})"},
      {"fees_update_invoice_cmd", R"({"invoiceId":"i","input":{}})"},
      {"fees_delete_invoice_cmd", R"({"invoiceId":"i"})"},
      {"fees_get_structures_cmd", "{}"},
      {"fees_create_structure_cmd", R"({"input":{}})"},
      {"fees_update_structure_cmd", R"({"structureId":"f","input":{}})"},
      {"fees_delete_structure_cmd", R"({"structureId":"f"})"},
      {"fees_get_scholarships_cmd", "{}"},
      {"fees_create_scholarship_cmd", R"({"input":{}})"},
      {"fees_update_scholarship_cmd", R"({"scholarshipId":"s","input":{}})"},
      {"fees_delete_scholarship_cmd", R"({"scholarshipId":"s"})"},
      {"fees_get_stats_cmd", "{}"},
  };
  for (const auto& [command, args] : calls) {
    EXPECT_EQ(call(command, args).text,
              R"({"success":false,"error":"Access denied: you are not assigned the fees module"})")
        << command;
  }
  answer("auth_logout");
  // Without a session the answer changes from the module message to this one.
  EXPECT_EQ(call("fees_get_stats_cmd").text, R"({"success":false,"error":"Not signed in"})");
}

}  // namespace
}  // namespace oak::testing
