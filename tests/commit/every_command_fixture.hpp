// A small school with one of each thing a command names by id (a book, a
// room, a route, a payroll record, a fee invoice, a member, a pending join
// request), kept as a template folder, and plausible arguments for every
// command of the table: the fixture of the tests that walk every command.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "campus/campus_fixture.hpp"
#include "json/json_writer.hpp"

namespace oak::testing {

class EveryCommandTest : public CampusTest {
 protected:
  void SetUp() override {
    CampusTest::SetUp();
    queue_changes();
    // One of each thing a command names by id, so that most commands act.
    ids_["bookId"] = id_of("library_create_book_cmd", R"({"title":"Atlas","copies":2})");
    ids_["roomId"] = id_of("hostel_create_room_cmd", R"({"hostelName":"East","roomNumber":"1","capacity":2})");
    ids_["routeId"] = id_of("transport_create_route_cmd", R"({"name":"North"})");
    ids_["recordId"] = text_of(
        data("payroll_create_record_cmd",
             R"({"data":{"employeeId":")" + owner_id_ + R"(","payPeriod":"2026-06","gross":1500}})"),
        "_id");
    ids_["invoiceId"] = text_of(
        data("fees_create_invoice_cmd",
             R"({"input":{"studentId":")" + ada_ + R"(","feeType":"tuition","amount":100,"dueDate":"2026-01-10"}})"),
        "_id");
    // A member of the school (for the module grants), and a request still pending (for the approvals).
    ids_["userId"] = text_of(register_member("clerk@oak.example", company_, owner_id_).at("user"), "id");
    sign_in("head@oak.example", "pw-owner");
    answer("join_requests_approve_cmd", R"({"requestId":")" + text_of(collection("join_requests")[0], "_id") + R"("})");
    register_member("second@oak.example", company_, owner_id_);
    sign_in("head@oak.example", "pw-owner");
    for (const json::value& request : collection("join_requests")) {
      if (text_of(request, "status") == "pending") ids_["requestId"] = text_of(request, "_id");
    }
    ids_["studentId"] = ada_;
    ids_["borrowerId"] = ada_;
    ids_["employeeId"] = owner_id_;
    ids_["orgId"] = company_;
    ids_["companyId"] = company_;
    template_ = root_.string() + "-template";
    fs::remove_all(template_);
    fs::copy(root_, template_, fs::copy_options::recursive);
  }

  void TearDown() override {
    app_.data_root = root_;
    fs::remove_all(template_);
    fs::remove_all(trial_);
    CampusTest::TearDown();
  }

  // A plausible value for each key a command reads, by the key's name.
  json::value value_for(const std::string& key) const {
    if (auto found = ids_.find(key); found != ids_.end()) return json::value(found->second);
    if (key.size() > 2 && key.substr(key.size() - 2) == "Id") return json::value(ada_);
    static const std::map<std::string, json::value> kValues = {
        {"title", "Atlas"},         {"name", "North"},           {"copies", 2},
        {"amount", 10},             {"gross", 1600},             {"employeeId", "e1"},
        {"payPeriod", "2026-07"},   {"dueDate", "2099-01-01"},   {"feeType", "tuition"},
        {"firstName", "Kim"},       {"lastName", "Dube"},        {"email", "kim@oak.example"},
        {"password", "pw-kim"},     {"companyName", "Birch"},    {"type", "sale"},
        {"paymentType", "Tuition Fees"}, {"status", "active"},   {"date", "2026-06-01"},
        {"identifier", "head@oak.example"}, {"hostelName", "West"}, {"roomNumber", "2"},
        {"capacity", 2},            {"description", "Chairs"},   {"category", "general"},
        {"allowedModules", json::array{"dashboard", "library"}},
    };
    if (auto found = kValues.find(key); found != kValues.end()) return found->second;
    return json::value("x");
  }

  // A record holding a plausible value for each key the commands' records
  // read; with `number`, every number of it is that number, and it carries
  // members that free-form records keep (a figure, and a note holding the
  // edges of a double and a number beyond one written as text).
  json::object record_for(const std::optional<json::value>& number = std::nullopt) const {
    json::object record;
    for (const char* key : {"title", "name", "copies", "amount", "gross", "employeeId", "payPeriod", "dueDate",
                            "feeType", "firstName", "lastName", "type", "paymentType", "studentId", "bookId",
                            "borrowerId", "roomId", "routeId", "hostelName", "roomNumber", "capacity",
                            "description", "category", "date", "userId", "allowedModules"}) {
      record[key] = value_for(key);
      if (number && record[key].is_number()) record[key] = *number;
    }
    if (number) {
      record["feesOwed"] = *number;
      record["note"] = json::object{{"edges", json::array{1e301, -1.797e308, 5e-324}}, {"beyond", "1e400"}};
    }
    return record;
  }

  // Arguments of the right kind for every parameter of `command`, so that
  // most commands act; with `number`, every number they hold is that number.
  std::string arguments_of(const CommandSpec& command, const std::optional<json::value>& number = std::nullopt) const {
    json::object args;
    for (const ParamSpec& param : command.params) {
      switch (param.kind) {
        case ParamKind::app_state:
        case ParamKind::session_state: break;
        case ParamKind::number:
        case ParamKind::optional_number: args[param.key] = number.value_or(1); break;
        case ParamKind::optional_count: args[param.key] = 1; break;
        case ParamKind::flag:
        case ParamKind::optional_flag: args[param.key] = false; break;
        case ParamKind::list: args[param.key] = json::array(); break;
        case ParamKind::json_value:
        case ParamKind::input_record:
        case ParamKind::optional_record: args[param.key] = record_for(number); break;
        default: args[param.key] = value_for(param.key); break;
      }
    }
    return to_compact_json(args);
  }

  // A fresh copy of the school's data folder, which the commands then use.
  void fresh_trial() {
    trial_ = root_.string() + "-trial";
    app_.data_root = root_;
    fs::remove_all(trial_);
    fs::copy(template_, trial_, fs::copy_options::recursive);
    app_.data_root = trial_;
  }

  std::map<std::string, std::string> ids_;
  fs::path template_;
  fs::path trial_;
};

}  // namespace oak::testing
