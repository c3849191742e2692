// The commands' filter and input records and how each is read from its JSON
// argument (record_reader.hpp gives the reading rules and messages). A filter
// record's present texts are matched exactly by the list filters; an input
// record's values are interpreted by its command. Records with the same
// fields share one type and differ only in the name their messages carry.
//
// Use: read_optional_record(args.if_contains("filters"), kLmsFiltersShape) for
// an optional record, read_record(value, kCreateJoinRequestInputShape) for a
// required one, and record_check(shape) as a ParamSpec's check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lists/record_reader.hpp"

namespace oak {

// The members are optional so that a filter left out differs from one set to an empty text.
// match_admissions_filters takes only status and education_level, so org_id has no effect through
// that matcher.
struct AdmissionsFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> status;
  std::optional<std::string> education_level;
};
// Each row ties a JSON key to a reading rule and to the member that receives the value. The 3 is
// the number of rows and changes with them. The keys are separate from the member names, so
// renaming a member leaves the accepted JSON as it is.
inline const RecordShape<AdmissionsFilters, 3> kAdmissionsFiltersShape{
    "AdmissionsFilters",
    {{{"orgId", FieldType::optional_text, &AdmissionsFilters::org_id},
      {"status", FieldType::optional_text, &AdmissionsFilters::status},
      {"educationLevel", FieldType::optional_text, &AdmissionsFilters::education_level}}}};

// match_health_filters compares student_id exactly but lets record_type be "all", so
// {"studentId":"all"} selects only documents whose studentId is that very text.
struct HealthFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> student_id;
  std::optional<std::string> record_type;
};
// The argument's key is recordType, while the document field it is compared with is type. The two
// names are not interchangeable.
inline const RecordShape<HealthFilters, 3> kHealthFiltersShape{
    "HealthFilters",
    {{{"orgId", FieldType::optional_text, &HealthFilters::org_id},
      {"studentId", FieldType::optional_text, &HealthFilters::student_id},
      {"recordType", FieldType::optional_text, &HealthFilters::record_type}}}};

// The matcher takes date, class_id and student_id in that order. All three have the same type, so
// member pointers given to filtered_in_order in another order still compile but compare the wrong
// fields. None of them is a wildcard.
struct AttendanceFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> date;
  std::optional<std::string> class_id;
  std::optional<std::string> student_id;
};
inline const RecordShape<AttendanceFilters, 4> kAttendanceFiltersShape{
    "AttendanceFilters",
    {{{"orgId", FieldType::optional_text, &AttendanceFilters::org_id},
      {"date", FieldType::optional_text, &AttendanceFilters::date},
      {"classId", FieldType::optional_text, &AttendanceFilters::class_id},
      {"studentId", FieldType::optional_text, &AttendanceFilters::student_id}}}};

// match_discipline_filters expects student_id, record_type, status. The last two accept "all"; the
// student does not.
struct DisciplineFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> student_id;
  std::optional<std::string> record_type;
  std::optional<std::string> status;
};
inline const RecordShape<DisciplineFilters, 4> kDisciplineFiltersShape{
    "DisciplineFilters",
    {{{"orgId", FieldType::optional_text, &DisciplineFilters::org_id},
      {"studentId", FieldType::optional_text, &DisciplineFilters::student_id},
      {"recordType", FieldType::optional_text, &DisciplineFilters::record_type},
      {"status", FieldType::optional_text, &DisciplineFilters::status}}}};

// Here kind accepts "all" and student_id is exact. To list every student's records, student_id has
// to be absent rather than "all".
struct SecurityFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> kind;
  std::optional<std::string> student_id;
};
inline const RecordShape<SecurityFilters, 3> kSecurityFiltersShape{
    "SecurityFilters",
    {{{"orgId", FieldType::optional_text, &SecurityFilters::org_id},
      {"kind", FieldType::optional_text, &SecurityFilters::kind},
      {"studentId", FieldType::optional_text, &SecurityFilters::student_id}}}};

// The two aliases below name one type, so functions cannot be overloaded on them, and a member
// added for one list appears in the other as well.
struct KindStatusFilters {
  std::optional<std::string> kind;
  std::optional<std::string> status;
};
using LmsFilters = KindStatusFilters;
using CommunicationsFilters = KindStatusFilters;
inline const RecordShape<KindStatusFilters, 2> kLmsFiltersShape{
    "LmsFilters",
    {{{"kind", FieldType::optional_text, &KindStatusFilters::kind},
      {"status", FieldType::optional_text, &KindStatusFilters::status}}}};
// Keep these rows in step with kLmsFiltersShape. A member without a row is not filled from the
// JSON, and an absent filter value lets every document pass.
inline const RecordShape<KindStatusFilters, 2> kCommunicationsFiltersShape{
    "CommunicationsFilters",
    {{{"kind", FieldType::optional_text, &KindStatusFilters::kind},
      {"status", FieldType::optional_text, &KindStatusFilters::status}}}};

// All three fields are wildcards in match_exam_filters: {"kind":"all","status":"open"} narrows by
// status alone, because kind is switched off and the education level is absent.
struct ExamFilters {
  std::optional<std::string> kind;
  std::optional<std::string> status;
  std::optional<std::string> education_level;
};
inline const RecordShape<ExamFilters, 3> kExamFiltersShape{
    "ExamFilters",
    {{{"kind", FieldType::optional_text, &ExamFilters::kind},
      {"status", FieldType::optional_text, &ExamFilters::status},
      {"educationLevel", FieldType::optional_text, &ExamFilters::education_level}}}};

// Both fields accept "all" in match_exam_result_filters, so a record with neither field set keeps
// the whole list, just as no record does.
struct ExamResultFilters {
  std::optional<std::string> exam_id;
  std::optional<std::string> student_id;
};
inline const RecordShape<ExamResultFilters, 2> kExamResultFiltersShape{
    "ExamResultFilters",
    {{{"examId", FieldType::optional_text, &ExamResultFilters::exam_id},
      {"studentId", FieldType::optional_text, &ExamResultFilters::student_id}}}};

// The two lists share these fields but not the matching rule. With kind "profile",
// match_alumni_filters keeps a document that has no kind, while match_programme_filters drops it.
struct KindLevelFilters {
  std::optional<std::string> kind;
  std::optional<std::string> education_level;
};
using AlumniFilters = KindLevelFilters;
using ProgrammeFilters = KindLevelFilters;
inline const RecordShape<KindLevelFilters, 2> kAlumniFiltersShape{
    "AlumniFilters",
    {{{"kind", FieldType::optional_text, &KindLevelFilters::kind},
      {"educationLevel", FieldType::optional_text, &KindLevelFilters::education_level}}}};
inline const RecordShape<KindLevelFilters, 2> kProgrammeFiltersShape{
    "ProgrammeFilters",
    {{{"kind", FieldType::optional_text, &KindLevelFilters::kind},
      {"educationLevel", FieldType::optional_text, &KindLevelFilters::education_level}}}};

// The member has the type FilterValue, so &LevelFilters::education_level fits the field parameter
// of filtered_on_field_in_order, where "all" means no filter.
struct LevelFilters {
  std::optional<std::string> education_level;
};
using SubjectFilters = LevelFilters;
using StructureFilters = LevelFilters;
inline const RecordShape<LevelFilters, 1> kSubjectFiltersShape{
    "SubjectFilters", {{{"educationLevel", FieldType::optional_text, &LevelFilters::education_level}}}};
inline const RecordShape<LevelFilters, 1> kStructureFiltersShape{
    "StructureFilters", {{{"educationLevel", FieldType::optional_text, &LevelFilters::education_level}}}};

// Holds the same two filters as AdmissionsFilters without the organisation, but
// match_graduation_filters also treats education_level as a wildcard. Exchanging the matchers
// would change what "all" returns.
struct StatusLevelFilters {
  std::optional<std::string> status;
  std::optional<std::string> education_level;
};
using GraduationFilters = StatusLevelFilters;
inline const RecordShape<StatusLevelFilters, 2> kGraduationFiltersShape{
    "GraduationFilters",
    {{{"status", FieldType::optional_text, &StatusLevelFilters::status},
      {"educationLevel", FieldType::optional_text, &StatusLevelFilters::education_level}}}};

// Unlike the health, discipline and security matchers, match_invoice_filters accepts "all" for
// student_id.
struct InvoiceFilters {
  std::optional<std::string> status;
  std::optional<std::string> student_id;
};
inline const RecordShape<InvoiceFilters, 2> kInvoiceFiltersShape{
    "InvoiceFilters",
    {{{"status", FieldType::optional_text, &InvoiceFilters::status},
      {"studentId", FieldType::optional_text, &InvoiceFilters::student_id}}}};

// Status goes through the wildcard rule only when match_wildcard_field or a matcher built on it is
// used. filter_by_status takes a plain text and compares "all" literally, so an absent value has
// to be handled before calling it.
struct StatusFilters {
  std::optional<std::string> status;
};
using ScholarshipFilters = StatusFilters;
using AllocationFilters = StatusFilters;
using LoanFilters = StatusFilters;
inline const RecordShape<StatusFilters, 1> kScholarshipFiltersShape{
    "ScholarshipFilters", {{{"status", FieldType::optional_text, &StatusFilters::status}}}};
inline const RecordShape<StatusFilters, 1> kAllocationFiltersShape{
    "AllocationFilters", {{{"status", FieldType::optional_text, &StatusFilters::status}}}};
inline const RecordShape<StatusFilters, 1> kLoanFiltersShape{
    "LoanFilters", {{{"status", FieldType::optional_text, &StatusFilters::status}}}};

// The value is an optional text, so a present empty hostel name is still a filter under the list
// filters' rule, not the same as leaving it out.
struct RoomFilters {
  std::optional<std::string> hostel_name;
};
inline const RecordShape<RoomFilters, 1> kRoomFiltersShape{
    "RoomFilters", {{{"hostelName", FieldType::optional_text, &RoomFilters::hostel_name}}}};

struct BookFilters {
  std::optional<std::string> category;
};
inline const RecordShape<BookFilters, 1> kBookFiltersShape{
    "BookFilters", {{{"category", FieldType::optional_text, &BookFilters::category}}}};

struct TransportAllocationFilters {
  std::optional<std::string> route_id;
};
inline const RecordShape<TransportAllocationFilters, 1> kTransportAllocationFiltersShape{
    "TransportAllocationFilters", {{{"routeId", FieldType::optional_text, &TransportAllocationFilters::route_id}}}};

// One type serves both a list filter and an analytics input. A change made for one of them reaches
// the other through the alias.
struct OrgFilters {
  std::optional<std::string> org_id;
};
using SchoolBalancesFilters = OrgFilters;
using AnalyticsOrgInput = OrgFilters;
inline const RecordShape<OrgFilters, 1> kSchoolBalancesFiltersShape{
    "SchoolBalancesFilters", {{{"orgId", FieldType::optional_text, &OrgFilters::org_id}}}};
inline const RecordShape<OrgFilters, 1> kAnalyticsOrgInputShape{
    "AnalyticsOrgInput", {{{"orgId", FieldType::optional_text, &OrgFilters::org_id}}}};

// The dates are held as text, so this type does not ensure that they are valid or that the start
// precedes the end. The limit has the width keep_first takes, but keep_first needs a plain number,
// so an absent limit must be settled first. A limit of 0 there empties the list.
struct CashierTransactionFiltersInput {
  std::optional<std::string> org_id;
  std::optional<std::string> cashier_id;
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
  std::optional<std::uint64_t> limit;
};
// The reading rule in each row has to suit its member's type: limit is a 64-bit count and uses
// optional_count, while the other four are optional texts.
inline const RecordShape<CashierTransactionFiltersInput, 5> kCashierTransactionFiltersInputShape{
    "CashierTransactionFiltersInput",
    {{{"orgId", FieldType::optional_text, &CashierTransactionFiltersInput::org_id},
      {"cashierId", FieldType::optional_text, &CashierTransactionFiltersInput::cashier_id},
      {"startDate", FieldType::optional_text, &CashierTransactionFiltersInput::start_date},
      {"endDate", FieldType::optional_text, &CashierTransactionFiltersInput::end_date},
      {"limit", FieldType::optional_count, &CashierTransactionFiltersInput::limit}}}};

// Each end is optional by itself, so a range may be open at the start, at the end or at both. Code
// using it must handle all four cases.
struct DateRangeInput {
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
};
inline const RecordShape<DateRangeInput, 2> kDateRangeInputShape{
    "DateRangeInput",
    {{{"startDate", FieldType::optional_text, &DateRangeInput::start_date},
      {"endDate", FieldType::optional_text, &DateRangeInput::end_date}}}};

struct ReportsPageInput {
  std::optional<std::string> range;
};
inline const RecordShape<ReportsPageInput, 1> kReportsPageInputShape{
    "ReportsPageInput", {{{"range", FieldType::optional_text, &ReportsPageInput::range}}}};

// The count is unsigned and has no upper bound in this type. Test for 0 before subtracting: months
// - 1 with months at 0 wraps to 18446744073709551615.
struct MonthlyTrendsInput {
  std::optional<std::string> org_id;
  std::optional<std::uint64_t> months;
};
inline const RecordShape<MonthlyTrendsInput, 2> kMonthlyTrendsInputShape{
    "MonthlyTrendsInput",
    {{{"orgId", FieldType::optional_text, &MonthlyTrendsInput::org_id},
      {"months", FieldType::optional_count, &MonthlyTrendsInput::months}}}};

struct BudgetAnalyticsInput {
  std::optional<std::string> org_id;
  std::optional<std::string> period;
};
inline const RecordShape<BudgetAnalyticsInput, 2> kBudgetAnalyticsInputShape{
    "BudgetAnalyticsInput",
    {{{"orgId", FieldType::optional_text, &BudgetAnalyticsInput::org_id},
      {"period", FieldType::optional_text, &BudgetAnalyticsInput::period}}}};

// Carries the same two dates as DateRangeInput plus an organisation, but is an unrelated type, so
// the dates must be copied across where a DateRangeInput is needed.
struct FinancialSummaryInput {
  std::optional<std::string> org_id;
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
};
inline const RecordShape<FinancialSummaryInput, 3> kFinancialSummaryInputShape{
    "FinancialSummaryInput",
    {{{"orgId", FieldType::optional_text, &FinancialSummaryInput::org_id},
      {"startDate", FieldType::optional_text, &FinancialSummaryInput::start_date},
      {"endDate", FieldType::optional_text, &FinancialSummaryInput::end_date}}}};

// Plain strings mark the fields as required. The record itself cannot express a missing value,
// only an empty text, so absence has to be caught while the JSON is being read.
struct CreateJoinRequestInput {
  std::string org_id;
  std::string user_email;
  std::string user_name;
};
inline const RecordShape<CreateJoinRequestInput, 3> kCreateJoinRequestInputShape{
    "CreateJoinRequestInput",
    {{{"orgId", FieldType::required_text, &CreateJoinRequestInput::org_id},
      {"userEmail", FieldType::required_text, &CreateJoinRequestInput::user_email},
      {"userName", FieldType::required_text, &CreateJoinRequestInput::user_name}}}};

// An empty allowed_modules looks the same as a list that was never filled, so the required rule in
// the shapes is what tells the two apart. Both aliases are this one type, and the compiler will
// not notice one being passed for the other.
struct UserModulesInput {
  std::string user_id;
  std::vector<std::string> allowed_modules;
};
using UpdateUserModulesInput = UserModulesInput;
using UpdateUserAllowedModulesInput = UserModulesInput;
inline const RecordShape<UserModulesInput, 2> kUpdateUserModulesInputShape{
    "UpdateUserModulesInput",
    {{{"userId", FieldType::required_text, &UserModulesInput::user_id},
      {"allowedModules", FieldType::required_text_list, &UserModulesInput::allowed_modules}}}};
// Reads the same keys into the same members as the shape above. A new member needs a row in both,
// or one command leaves it at its default.
inline const RecordShape<UserModulesInput, 2> kUpdateUserAllowedModulesInputShape{
    "UpdateUserAllowedModulesInput",
    {{{"userId", FieldType::required_text, &UserModulesInput::user_id},
      {"allowedModules", FieldType::required_text_list, &UserModulesInput::allowed_modules}}}};

// The status is free text at this level, and approved_by is not tied to it: a record may carry any
// status without an approver, so a rule linking the two belongs to the code that uses the record.
struct UpdateBudgetStatusInput {
  std::string budget_id;
  std::string status;
  std::optional<std::string> approved_by;
};
// The required rows fill plain strings and the optional row fills an std::optional. Making a field
// optional means changing the member's type and the row's rule together.
inline const RecordShape<UpdateBudgetStatusInput, 3> kUpdateBudgetStatusInputShape{
    "UpdateBudgetStatusInput",
    {{{"budgetId", FieldType::required_text, &UpdateBudgetStatusInput::budget_id},
      {"status", FieldType::required_text, &UpdateBudgetStatusInput::status},
      {"approvedBy", FieldType::optional_text, &UpdateBudgetStatusInput::approved_by}}}};

// An override file is identified by company, project and path, as in is_other_override_file, but
// only the path is held here, so the other two must come from elsewhere. Paths are compared byte
// for byte: "a/Main.css" and "a/main.css" are two files.
struct UpsertOverrideFileInput {
  std::string path;
  std::string content;
  std::optional<std::string> content_type;
};
inline const RecordShape<UpsertOverrideFileInput, 3> kUpsertOverrideFileInputShape{
    "UpsertOverrideFileInput",
    {{{"path", FieldType::required_text, &UpsertOverrideFileInput::path},
      {"content", FieldType::required_text, &UpsertOverrideFileInput::content},
      {"contentType", FieldType::optional_text, &UpsertOverrideFileInput::content_type}}}};

}  // namespace oak
