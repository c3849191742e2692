// Typed command rows: a row names the area function and what each of its
// parameters receives, once, and the template checks at compile time that the
// declared kinds match the function's parameter types:
//
//   bind<&get_student>("school_get_student_cmd", module("school"), envelope("StudentDocument"),
//                      app, caller_org, text("studentId"))
//
// The row parts after the name are the access rule, the answer (its kind and
// TypeScript type) and one source per function parameter, in order:
//   app, state        const AppState&  (read under the key "app" or "state")
//   session           SessionState& (or const SessionState&)
//   caller            const Caller&     (guarded rows only)
//   caller_org        std::string_view  the caller's organisation (guarded rows only)
//   text(k)           std::string_view
//   optional_text(k)  std::optional<std::string_view>
//   number(k)         double
//   optional_number(k) std::optional<double>
//   optional_count(k) std::optional<std::uint64_t>
//   flag(k)           bool
//   json_value(k)     const json::value&
//   list(k)           const json::array&
//   input_record<kShape>(k)    const Record&, read by the shape's reader
//   optional_record<kShape>(k) const std::optional<Record>&
// A guarded row always reads both states first, as its access check needs
// them. The function returns Result<T> (or a plain T that cannot fail); the
// row wraps T in its answer: the envelope's success form or the bare value,
// and a failure in the envelope's failure form or as the rejection. A
// function that must also reject an envelope call returns Result<Result<T>>:
// the outer failure rejects, the inner one is the envelope's failure.
//
// Only `*_commands.cpp` files include this header; the handler of every row
// is a plain function, one instantiation per row.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/api_response.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/command.hpp"
#include "core/session_state.hpp"

namespace oak {
namespace row {

// ---- access rules -------------------------------------------------------

inline Access open() { return Access::open(); }
inline Access signed_in() { return Access::signed_in(); }
inline Access org_owner() { return Access::org_owner(); }
inline Access org_owner(std::string refusal) { return Access::org_owner(std::move(refusal)); }
inline Access module(std::string key) { return Access::to_module(std::move(key)); }

// ---- answers ------------------------------------------------------------

template <class T>
struct is_result : std::false_type {};
template <class T>
struct is_result<Result<T>> : std::true_type {};

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

// A function's value as JSON; an empty optional is null.
template <class T>
json::value answer_value(T value) {
  if constexpr (std::is_same_v<T, json::value>) {
    return value;
  } else if constexpr (is_optional<T>::value) {
    return value ? answer_value(std::move(*value)) : json::value(nullptr);
  } else {
    return json::value_from(std::move(value));
  }
}

// What a function's value becomes: the success form of the envelope, or the
// value itself.
struct Envelope {
  std::string type;
  static constexpr AnswerKind kind = AnswerKind::envelope;

  template <class T>
  static CommandOutcome answer(Result<T> result) {
    if constexpr (is_result<T>::value) {
      if (!result) return fail(std::move(result).error());  // rejects the call
      return answer(std::move(result).value());
    } else {
      if (!result) return fail_response(result.error());
      if constexpr (std::is_void_v<T>) {
        return ok_response(nullptr);
      } else if constexpr (std::is_same_v<T, JsonTextArray> || std::is_same_v<T, JsonTextObject>) {
        return CommandOutcome::stored_in_envelope(std::move(result).value());
      } else {
        return ok_response(answer_value(std::move(result).value()));
      }
    }
  }
};

struct Bare {
  std::string type;
  static constexpr AnswerKind kind = AnswerKind::bare;

  template <class T>
  static CommandOutcome answer(Result<T> result) {
    if (!result) return fail(std::move(result).error());
    if constexpr (std::is_void_v<T>) {
      return json::value(nullptr);
    } else if constexpr (std::is_same_v<T, JsonTextArray> || std::is_same_v<T, JsonTextObject>) {
      return CommandOutcome::stored(std::move(result).value());
    } else if constexpr (is_result<T>::value) {
      return answer(std::move(result).value());
    } else {
      return answer_value(std::move(result).value());
    }
  }
};

// `type` is the answer's TypeScript type for the pages ("unknown" while none).
inline Envelope envelope(std::string type = "unknown") { return {std::move(type)}; }
inline Bare bare(std::string type = "unknown") { return {std::move(type)}; }

// ---- parameter sources --------------------------------------------------

// Sources taken from the process state or the access check; nothing is read
// from the page for them.
struct AppSource {
  using Value = const AppState&;
  static constexpr bool reads_page = false;
  std::string_view key;
  static Value take(const CommandContext& ctx, std::size_t) { return ctx.app; }
};
struct SessionSource {
  using Value = SessionState&;
  static constexpr bool reads_page = false;
  static Value take(const CommandContext& ctx, std::size_t) { return ctx.session; }
};
struct CallerSource {
  using Value = const Caller&;
  static constexpr bool reads_page = false;
  static Value take(const CommandContext& ctx, std::size_t) { return ctx.signed_in_caller(); }
};
struct CallerOrgSource {
  using Value = std::string_view;
  static constexpr bool reads_page = false;
  static Value take(const CommandContext& ctx, std::size_t) { return ctx.signed_in_caller().company_id; }
};

inline constexpr AppSource app{"app"};
inline constexpr AppSource state{"state"};
inline constexpr SessionSource session{};
inline constexpr CallerSource caller{};
inline constexpr CallerOrgSource caller_org{};

// A source read from the page's argument object under `key`.
template <ParamKind Kind, class ValueType>
struct PageSource {
  using Value = ValueType;
  static constexpr bool reads_page = true;
  std::string_view key;

  ParamSpec spec() const { return {std::string(key), Kind}; }

  static Value take(const CommandContext& ctx, std::size_t position) {
    const CommandArgs::Value& value = ctx.args.at_position(position);
    if constexpr (Kind == ParamKind::text) {
      return std::get<std::string>(value);
    } else if constexpr (Kind == ParamKind::optional_text) {
      if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
      return std::string_view(std::get<std::string>(value));
    } else if constexpr (Kind == ParamKind::number) {
      return std::get<double>(value);
    } else if constexpr (Kind == ParamKind::optional_number) {
      if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
      return std::get<double>(value);
    } else if constexpr (Kind == ParamKind::optional_count) {
      if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
      return std::get<std::uint64_t>(value);
    } else if constexpr (Kind == ParamKind::flag) {
      return std::get<bool>(value);
    } else if constexpr (Kind == ParamKind::optional_flag) {
      return std::holds_alternative<bool>(value) && std::get<bool>(value);
    } else if constexpr (Kind == ParamKind::json_value) {
      return std::get<json::value>(value);
    } else {
      static_assert(Kind == ParamKind::list);
      return std::get<json::value>(value).get_array();
    }
  }
};

inline constexpr auto text(std::string_view key) { return PageSource<ParamKind::text, std::string_view>{key}; }
inline constexpr auto optional_text(std::string_view key) {
  return PageSource<ParamKind::optional_text, std::optional<std::string_view>>{key};
}
inline constexpr auto number(std::string_view key) { return PageSource<ParamKind::number, double>{key}; }
inline constexpr auto optional_number(std::string_view key) {
  return PageSource<ParamKind::optional_number, std::optional<double>>{key};
}
inline constexpr auto optional_count(std::string_view key) {
  return PageSource<ParamKind::optional_count, std::optional<std::uint64_t>>{key};
}
inline constexpr auto flag(std::string_view key) { return PageSource<ParamKind::flag, bool>{key}; }
inline constexpr auto optional_flag(std::string_view key) { return PageSource<ParamKind::optional_flag, bool>{key}; }
inline constexpr auto json_value(std::string_view key) {
  return PageSource<ParamKind::json_value, const json::value&>{key};
}
inline constexpr auto list(std::string_view key) { return PageSource<ParamKind::list, const json::array&>{key}; }

// A record read by its shape's own reader (`read_record`, found through the
// shape's type), from an object by keys or an array by position. The body gets
// the typed record the dispatcher built; it never reads the JSON again.
template <const auto& Shape, bool Optional>
struct RecordSource {
  using Record = typename std::remove_cvref_t<decltype(Shape)>::Type;
  using Value = std::conditional_t<Optional, const std::optional<Record>&, const Record&>;
  static constexpr bool reads_page = true;
  std::string_view key;

  static Result<std::any> read(const json::value& value) {
    auto record = read_record(value, Shape);
    if (!record) return fail(std::move(record).error());
    if constexpr (Optional) {
      return std::any(std::optional<Record>(std::move(record).value()));
    } else {
      return std::any(std::move(record).value());
    }
  }

  ParamSpec spec() const {
    return {.key = std::string(key),
            .kind = Optional ? ParamKind::optional_record : ParamKind::input_record,
            .record_name = std::string(Shape.name),
            .read_record = &read};
  }

  static Value take(const CommandContext& ctx, std::size_t position) {
    const CommandArgs::Value& value = ctx.args.at_position(position);
    if constexpr (Optional) {
      static const std::optional<Record> kNone;
      if (std::holds_alternative<std::monostate>(value)) return kNone;
      return *std::any_cast<std::optional<Record>>(&std::get<std::any>(value));
    } else {
      return *std::any_cast<Record>(&std::get<std::any>(value));
    }
  }
};

template <const auto& Shape>
constexpr RecordSource<Shape, false> input_record(std::string_view key) {
  return {key};
}
template <const auto& Shape>
constexpr RecordSource<Shape, true> optional_record(std::string_view key) {
  return {key};
}

// ---- binding ------------------------------------------------------------

namespace detail {

template <class F>
struct function_traits;
template <class R, class... Args>
struct function_traits<R (*)(Args...)> {
  using result = R;
  using params = std::tuple<Args...>;
};

template <class T>
struct as_result {
  using type = Result<T>;
};
template <class T>
struct as_result<Result<T>> {
  using type = Result<T>;
};

// Position of source I among the sources that read the page.
template <class... Sources>
constexpr std::size_t page_position(std::size_t index) {
  constexpr std::array<bool, sizeof...(Sources)> reads = {Sources::reads_page...};
  std::size_t position = 0;
  for (std::size_t i = 0; i < index; ++i) position += reads[i] ? 1 : 0;
  return position;
}

template <auto Function, class Answer, class... Sources, std::size_t... I>
CommandOutcome call(const CommandContext& ctx, std::index_sequence<I...>) {
  using R = typename function_traits<decltype(Function)>::result;
  if constexpr (std::is_void_v<R>) {
    Function(Sources::take(ctx, page_position<Sources...>(I))...);
    return Answer::answer(Status{});
  } else {
    return Answer::answer(typename as_result<R>::type(Function(Sources::take(ctx, page_position<Sources...>(I))...)));
  }
}

template <auto Function, class Answer, class... Sources>
CommandOutcome handle(const CommandContext& ctx) {
  return call<Function, Answer, Sources...>(ctx, std::index_sequence_for<Sources...>{});
}

// A parameter takes a source's value when its type is exactly the source's;
// the session may also be taken read-only.
template <class Param, class Source>
constexpr bool takes() {
  if constexpr (std::is_same_v<Source, SessionSource>) {
    return std::is_same_v<Param, SessionState&> || std::is_same_v<Param, const SessionState&>;
  } else {
    return std::is_same_v<Param, typename Source::Value>;
  }
}

template <class Params, class... Sources, std::size_t... I>
constexpr bool sources_match(std::index_sequence<I...>) {
  return (takes<std::tuple_element_t<I, Params>, Sources>() && ...);
}

// The key a row reads the application state under: "state" in a few older rows.
inline std::string_view app_key_of(const AppSource& source, std::string_view) { return source.key; }
template <class Source>
std::string_view app_key_of(const Source&, std::string_view key) {
  return key;
}

template <class Source>
void add_param(std::vector<ParamSpec>& params, const Source& source, bool guarded) {
  if constexpr (std::is_same_v<Source, AppSource>) {
    if (!guarded) params.push_back({std::string(source.key), ParamKind::app_state});
  } else if constexpr (std::is_same_v<Source, SessionSource>) {
    if (!guarded) params.push_back({"session", ParamKind::session_state});
  } else if constexpr (std::is_same_v<Source, CallerSource> || std::is_same_v<Source, CallerOrgSource>) {
    assert(guarded && "the caller is known only to rows with an access rule");
  } else {
    params.push_back(source.spec());
  }
}

}  // namespace detail

template <auto Function, class Answer, class... Sources>
CommandSpec bind(std::string name, Access access, Answer answer, Sources... sources) {
  using Traits = detail::function_traits<decltype(Function)>;
  static_assert(std::tuple_size_v<typename Traits::params> == sizeof...(Sources),
                "the row names one source per parameter of the function");
  static_assert(detail::sources_match<typename Traits::params, Sources...>(std::index_sequence_for<Sources...>{}),
                "a source's kind does not match the function's parameter type");
  const bool guarded = access.kind != Access::Kind::open;
  std::vector<ParamSpec> params;
  if (guarded) {
    std::string_view app_key = "app";
    ((app_key = detail::app_key_of(sources, app_key)), ...);
    params.push_back({std::string(app_key), ParamKind::app_state});
    params.push_back({"session", ParamKind::session_state});
  }
  (detail::add_param(params, sources, guarded), ...);
  return {.name = std::move(name),
          .params = std::move(params),
          .answer = Answer::kind,
          .access = std::move(access),
          .handler = &detail::handle<Function, Answer, Sources...>,
          .answer_type = std::move(answer.type)};
}

// An area's rows in order, from single rows and groups of rows.
template <class... Parts>
std::vector<CommandSpec> rows_of(Parts... parts) {
  std::vector<CommandSpec> rows;
  const auto add = [&rows](auto& part) {
    if constexpr (std::is_same_v<decltype(part), CommandSpec&>) {
      rows.push_back(std::move(part));
    } else {
      for (CommandSpec& spec : part) rows.push_back(std::move(spec));
    }
  };
  (add(parts), ...);
  return rows;
}

// The row commits each of its changes on its own, for `reason` (CommitRule).
inline CommandSpec commits_in_steps(std::string reason, CommandSpec spec) {
  spec.commit = CommitRule::in_steps(std::move(reason));
  return spec;
}

// The row waits outside the dispatcher's one-at-a-time lane (CommandSpec).
// It commits in steps: a hold kept while it waits on another machine would
// stop every other writer for as long.
inline CommandSpec outside_lane(CommandSpec spec) {
  spec.outside_lane = true;
  return commits_in_steps("waits on another machine outside the lane; each change it merges commits on its own",
                          std::move(spec));
}

}  // namespace row
}  // namespace oak
