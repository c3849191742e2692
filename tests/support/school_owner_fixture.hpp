// A school whose owner is registered and signed in, with a way to switch to an
// approved member of the same school who has been granted no module.
#pragma once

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

  std::string owner_id_;
  std::string company_;
};

}  // namespace oak::testing
