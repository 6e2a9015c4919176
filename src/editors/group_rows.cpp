/*
 * Maps each group letter to a fixed form description: its class name, caption, group code, and the
 * generated page and row tables. GroupFormOf searches the four entries in turn and returns nullptr
 * for any other letter.
 */
#include "editors/group_rows.h"

#include "editors/group_rows_data.h"

namespace voradi {

namespace {

constexpr GroupForm kForms[] = {
    {'A', "TGroupAn", "DO5146 An Parameters", "An", rows::kAPages, rows::kARows},
    {'B', "TGroupBn", "DO5146 Bn Parameters", "Bn", rows::kBPages, rows::kBRows},
    {'C', "TGroupCn", "DO5146 Cn Parameters", "Cn", rows::kCPages, rows::kCRows},
    {'S', "TGroupSn", "DO5146 Sn Parameters", "Sn", rows::kSPages, rows::kSRows},
};

} // namespace

const GroupForm* GroupFormOf(char letter) {
    for (const GroupForm& f : kForms)
        if (f.letter == letter) return &f;
    return nullptr;
}

} // namespace voradi
