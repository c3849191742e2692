// The command rows of a record kind's create, update and delete, for the
// areas whose three commands read the payload under "input" and the
// record's id under one key, and answer the stored record (a delete: null).
// They are one part of a module's table (core/module_rows.hpp).
// Only `*_commands.cpp` files include this header: it brings the row kit.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/command_row.hpp"
#include "record_life/record_life.hpp"

namespace oak {

struct RecordRowNames {
  std::string_view create;
  std::string_view update;
  std::string_view remove;
  std::string_view id_key;
};

template <const RecordKind& Kind>
auto stored_record_rows(const RecordRowNames& names) {
  return [names](const Access& access) {
    using namespace row;
    return std::array<CommandSpec, 3>{
        bind<&create_of<Kind>>(std::string(names.create), access, envelope("StoredDocument"), app, caller,
                               json_value("input")),
        bind<&update_of<Kind>>(std::string(names.update), access, envelope("StoredDocument"), app, caller,
                               text(names.id_key), json_value("input")),
        bind<&delete_of<Kind>>(std::string(names.remove), access, envelope("null"), app, caller, text(names.id_key))};
  };
}

}  // namespace oak
