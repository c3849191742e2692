// A school whose owner is registered and signed in, with a way to switch to an
// approved member of the same school who has been granted no module.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "auth/identity_fixture.hpp"

namespace oak::testing {

class SchoolOwnerTest : public IdentityTest {
 protected:
  void SetUp() override {
    IdentityTest::SetUp();
    json::object owner = register_owner("head@oak.example", "Oak");
    owner_id_ = text_of(owner.at("user"), "id");
    company_ = text_of(owner.at("user"), "companyId");
  }

  // Registers the member, approves them as the owner and signs them in.
  void sign_in_as_member() {
    register_member("clerk@oak.example", company_, owner_id_);
    sign_in("head@oak.example", "pw-owner");
    answer("join_requests_approve_cmd", R"({"requestId":")" + text_of(collection("join_requests")[0], "_id") + R"("})");
    sign_in("clerk@oak.example", "pw-member");
  }

  // Adds users documents of the school for these member ids, whom payroll
  // records may then name as their employee.
  void add_staff(std::initializer_list<std::string_view> ids) {
    json::array users = collection("users");
    for (std::string_view id : ids) {
      users.push_back(json::object{{"_id", id}, {"id", id}, {"companyId", company_}});
    }
    put_collection("users", to_compact_json(json::value(users)));
  }

  // The data of a successful envelope; the error of a failed one. Either
  // fails the test, naming the command and its arguments, when the answer is
  // the other kind.
  json::value data(std::string_view command, std::string_view args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && reply.at("success") == true) << command << " " << args << ": "
                                                                    << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("data") ? reply.at("data") : json::value();
  }
  std::string error(std::string_view command, std::string_view args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && reply.at("success") == false) << command << " " << args << ": "
                                                                     << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("error") ? std::string(reply.at("error").as_string()) : "";
  }

  // Ada Moyo, a new student of a new class Form 1 of `fees_per_term`: her id.
  std::string create_pupil_of_class(double fees_per_term) {
    const std::string klass = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":)" +
                                                                          to_compact_json(json::value(fees_per_term)) + "}}"),
                                      "_id");
    return text_of(data("school_create_student_cmd",
                        R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":")" + klass + R"("}})"),
                   "_id");
  }

  // Makes a collection's file unreadable: bytes that do not decrypt.
  void damage(std::string_view collection) {
    put_collection(collection, "[]");
    for (const auto& entry : std::filesystem::directory_iterator(app_.db_dir())) {
      const std::string name = entry.path().filename().string();
      if (name.find(collection) != std::string::npos && name.find(".lock") == std::string::npos) {
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "not a collection";
      }
    }
  }

  std::string owner_id_;
  std::string company_;
};

}  // namespace oak::testing
