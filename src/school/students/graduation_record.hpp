// A pupil's place on the graduation list: the record kind of the list's
// entries (one per candidate, a copy of the student's names, number and
// class, the status on the way to graduation and, once graduated, a
// certificate number). The graduation list's commands use it, and so does a
// change of a pupil's standing that puts the pupil on the list. Thread-safe.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// The statuses of a graduation record.
inline constexpr std::array<std::string_view, 5> kGraduationStatuses = {"eligible", "pending_clearance", "cleared",
                                                                        "graduated", "deferred"};

// The certificate number a graduated record without one is given:
// "CERT-<studentNumber>-<YYYY-MM-DD>", or "CERT-GRAD-<_id>-<date>" when the
// record has no student number, so no two candidates share one.
std::string issued_certificate_number(const json::object& record, std::string_view today);

// The record kind. Create (issues no certificate; the record's id is the one
// every device derives for the pupil's): "Invalid graduation payload",
// "studentId is required", "Student is already on the graduation list",
// "Student not found". Update (a graduated record without a certificate
// number gets one): "Invalid patch", "Invalid graduation status",
// "Graduation record not found". Delete: "Graduation record not found".
extern const RecordKind kGraduationKind;

}  // namespace oak
