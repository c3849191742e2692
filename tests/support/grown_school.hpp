// A school that has grown, made quickly from real documents: the school's
// first day is run through the real commands (the owner signs up, a class,
// a pupil, an invoice, a school-fee sale with its mirror, journal entry and
// audit entry, a register mark), and its documents are then copied, as the
// store's text, with new ids and dates: `pupils` pupils, each with, per year
// back from today, 9 school-fee sales (with their mirrors, journal and audit
// entries), an invoice and 150 register marks. Every pupil's history is the
// same, so each pupil's figures are the same whatever the school's size, and
// its totals grow with its pupils. For the benchmarks of a grown school and
// the test that holds its figures to a small one's.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app_state.hpp"
#include "core/clock.hpp"
#include "core/session_state.hpp"
#include "encryption/local_envelope.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/school_term/calendar_math.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"

namespace oak::grown {

struct GrownSchool {
  std::string org;
  std::string klass;
  std::vector<std::string> pupils;  // ids, the first one's history as every other's
};

// A text with holes: each needle of `needles` found in it becomes the hole of
// its index, filled by render().
class TextTemplate {
 public:
  TextTemplate(std::string_view text, const std::vector<std::string>& needles) {
    std::size_t at = 0;
    for (;;) {
      std::size_t next = std::string_view::npos, which = 0;
      for (std::size_t n = 0; n < needles.size(); ++n) {
        const std::size_t found = needles[n].empty() ? std::string_view::npos : text.find(needles[n], at);
        if (found < next) next = found, which = n;
      }
      if (next == std::string_view::npos) break;
      pieces_.emplace_back(text.substr(at, next - at));
      holes_.push_back(which);
      at = next + needles[which].size();
    }
    pieces_.emplace_back(text.substr(at));
  }
  void render(std::string& out, const std::vector<std::string>& values) const {
    for (std::size_t i = 0; i < holes_.size(); ++i) out.append(pieces_[i]).append(values[holes_[i]]);
    out.append(pieces_.back());
  }

 private:
  std::vector<std::string> pieces_;
  std::vector<std::size_t> holes_;
};

inline std::string hex_id(unsigned kind, unsigned long long number) {
  char id[25];
  std::snprintf(id, sizeof id, "%02x%022llx", kind, number);
  return id;
}

// The one document of `collection` whose text holds `needle` (the first when
// `needle` is empty); ends the run when there is none.
inline std::string document_holding(const AppState& app, std::string_view collection, std::string_view needle) {
  auto documents = load_collection(app.db_dir(), collection);
  if (!documents) std::abort();
  for (const json::value& document : *documents) {
    std::string text = to_compact_json(document);
    if (text.find(needle) != std::string::npos) return text;
  }
  std::fprintf(stderr, "grown school: no document of %.*s holds %.*s\n", static_cast<int>(collection.size()),
               collection.data(), static_cast<int>(needle.size()), needle.data());
  std::abort();
}

// The documents of `collection` whose text holds none of `needles`: the seed's
// own records beside the copies.
inline std::vector<std::string> documents_holding_none(const AppState& app, std::string_view collection,
                                                       const std::vector<std::string>& needles) {
  std::vector<std::string> kept;
  auto documents = load_collection(app.db_dir(), collection);
  if (!documents) std::abort();
  for (const json::value& document : *documents) {
    std::string text = to_compact_json(document);
    bool holds = false;
    for (const std::string& needle : needles) holds = holds || text.find(needle) != std::string::npos;
    if (!holds) kept.push_back(std::move(text));
  }
  return kept;
}

// Writes `collection` as the store writes it: `kept` first, then what
// `more(piece)` appends (documents, each led by a comma but the first).
template <class More>
void write_grown_collection(const AppState& app, std::string_view collection, const std::vector<std::string>& kept,
                            const More& more) {
  const std::string file_name = local_collection_file_name(collection);
  const std::filesystem::path path = app.db_dir() / file_name;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) std::abort();
  const EnvelopeSink sink{.append = [&](std::string_view bytes) -> Status {
                            if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) return fail("write");
                            return {};
                          },
                          .overwrite = [&](std::size_t offset, std::string_view bytes) -> Status {
                            const long end = std::ftell(out);
                            std::fseek(out, static_cast<long>(offset), SEEK_SET);
                            std::fwrite(bytes.data(), 1, bytes.size(), out);
                            std::fseek(out, end, SEEK_SET);
                            return {};
                          }};
  const Status written = write_local_collection_text(
      [&](std::size_t piece_size, std::string& piece, const JsonPieceSink& full_piece) -> Status {
        bool first = true;
        piece += '[';
        const auto flush = [&]() -> Status { return piece.size() >= piece_size ? full_piece(piece) : Status{}; };
        for (const std::string& document : kept) {
          if (!first) piece += ',';
          first = false;
          piece += document;
          OAK_TRY(flush());
        }
        OAK_TRY(more(piece, first, flush));
        piece += ']';
        return {};
      },
      collection_label(file_name), sink);
  if (!written || std::fclose(out) != 0) std::abort();
}

// The day `days` before today, as "YYYY-MM-DD", and the term it falls in.
struct GrownDay {
  std::string date;
  AcademicTerm term;
};
inline GrownDay day_before_today(std::int64_t days) {
  const std::int64_t millis = now_millis() - days * kMillisPerDay;
  return {utc_date_text(millis), current_academic_term(nullptr, millis)};
}

// Grows the school in the empty folder `app.data_root`.
inline GrownSchool grow_school(const AppState& app, int pupils, int years) {
  SessionState session;
  Dispatcher dispatcher(command_table(), &app, &session);
  const auto call = [&](std::string_view command, const std::string& args) {
    auto parsed = parse_json(args);
    const CommandReply reply = dispatcher.dispatch(command, parsed->get_object());
    auto answer = parse_json(reply.text);
    if (!reply.resolved || !answer) {
      std::fprintf(stderr, "grown school: %.*s: %s\n", static_cast<int>(command.size()), command.data(), reply.text.c_str());
      std::abort();
    }
    const json::value* data = answer->is_object() ? answer->as_object().if_contains("data") : nullptr;
    return data != nullptr ? json::value(*data) : *answer;
  };
  const auto text = [](const json::value& value, std::string_view key) {
    return std::string(value.as_object().at(key).as_string());
  };

  // The school's first day, through the commands.
  GrownSchool school;
  const json::value owner = call("auth_register_owner", R"({"email":"head@oak.example","password":"Grown-Passw0rd","companyName":"Oak"})");
  school.org = text(owner.at("user"), "companyId");
  school.klass = text(call("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":300}})"), "_id");
  const GrownDay seed_day = day_before_today(0);
  const std::string pupil = text(call("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":")" +
                                                                     school.klass + R"("}})"),
                                 "_id");
  const std::string invoice = text(call("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil +
                                                                       R"(","feeType":"library","dueDate":")" + seed_day.date +
                                                                       R"(","amount":40}})"),
                                   "_id");
  const std::string sale = text(call("finance_create_cashier_transaction_cmd",
                                     R"({"data":{"type":"sale","amount":150,"paymentType":"Tuition Fees","studentId":")" + pupil +
                                         R"("}})"),
                                "_id");
  call("attendance_upsert_cmd", R"({"input":{"studentId":")" + pupil + R"(","classId":")" + school.klass + R"(","date":")" +
                                    seed_day.date + R"(","status":"present"}})");

  // The documents to copy, with their holes: the ids they hold and the day.
  const std::string mirror = document_holding(app, kPayments, sale);
  const std::string entry = document_holding(app, kJournalEntries, sale);
  const std::string audit = document_holding(app, kAuditLogs, sale);
  const auto id_of = [&](const std::string& document) { return text(parse_json(document).value(), "_id"); };
  const std::string student_text = document_holding(app, kSchoolStudents, pupil);
  const std::string student_number = text(parse_json(student_text).value(), "studentNumber");
  // Holes: 0 pupil, 1 sale, 2 mirror, 3 entry, 4 audit, 5 invoice, 6 day, 7 term id, 8 term label, 9 number.
  const std::vector<std::string> needles{pupil, sale, id_of(mirror), id_of(entry), id_of(audit), invoice,
                                         seed_day.date, seed_day.term.id, seed_day.term.label, student_number};
  const TextTemplate student_copy(student_text, needles);
  const std::vector<TextTemplate> sale_copies{TextTemplate(document_holding(app, kCashierTransactions, sale), needles),
                                              TextTemplate(mirror, needles), TextTemplate(entry, needles),
                                              TextTemplate(audit, needles)};
  const TextTemplate invoice_copy(document_holding(app, kSchoolFeeInvoices, invoice), needles);
  const TextTemplate mark_copy(document_holding(app, kSchoolAttendance, pupil), needles);

  for (int p = 0; p < pupils; ++p) school.pupils.push_back(p == 0 ? pupil : hex_id(1, static_cast<unsigned>(p)));
  // The days of a pupil's history: 9 sales and an invoice a year, and a
  // register mark every other day for 150 school days, today's among them.
  std::vector<GrownDay> sale_days, invoice_days, mark_days;
  for (int year = 0; year < years; ++year) {
    for (int k = 0; k < 9; ++k) sale_days.push_back(day_before_today(365 * year + 40 * k + 1));
    invoice_days.push_back(day_before_today(365 * year + 100));
    for (int d = 0; d < 150; ++d) mark_days.push_back(day_before_today(365 * year + 2 * d));
  }
  unsigned long long copies = 0;
  std::vector<std::string> values(needles.size());
  const auto fill = [&](int p, const GrownDay& day) {
    values[0] = school.pupils[p];
    for (std::size_t hole = 1; hole <= 5; ++hole) values[hole] = hex_id(static_cast<unsigned>(hole + 1), ++copies);
    values[6] = day.date;
    values[7] = day.term.id;
    values[8] = day.term.label;
    values[9] = "ST" + std::to_string(100000 + p);
  };
  const auto grow = [&](std::string_view collection, const std::vector<std::string>& leave_out, const auto& each) {
    write_grown_collection(app, collection, documents_holding_none(app, collection, leave_out),
                           [&](std::string& piece, bool& first, const auto& flush) -> Status {
                             for (int p = 0; p < pupils; ++p) {
                               OAK_TRY(each(p, [&](const TextTemplate& copy) -> Status {
                                 if (!first) piece += ',';
                                 first = false;
                                 copy.render(piece, values);
                                 return flush();
                               }));
                             }
                             return {};
                           });
  };
  const std::vector<std::string> seeded{pupil};
  grow(kSchoolStudents, seeded, [&](int p, const auto& put) {
    fill(p, day_before_today(365 * years));
    return put(student_copy);
  });
  for (std::size_t kind = 0; kind < sale_copies.size(); ++kind) {
    const std::string_view collection = std::vector<std::string_view>{kCashierTransactions, kPayments, kJournalEntries, kAuditLogs}[kind];
    grow(collection, {sale}, [&](int p, const auto& put) -> Status {
      for (const GrownDay& day : sale_days) {
        fill(p, day);
        OAK_TRY(put(sale_copies[kind]));
      }
      return {};
    });
  }
  grow(kSchoolFeeInvoices, seeded, [&](int p, const auto& put) -> Status {
    for (const GrownDay& day : invoice_days) {
      fill(p, day);
      OAK_TRY(put(invoice_copy));
    }
    return {};
  });
  grow(kSchoolAttendance, seeded, [&](int p, const auto& put) -> Status {
    for (const GrownDay& day : mark_days) {
      fill(p, day);
      OAK_TRY(put(mark_copy));
    }
    return {};
  });
  return school;
}

}  // namespace oak::grown
