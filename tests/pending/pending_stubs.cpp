// TEMPORARY: stand-ins for data-model routines whose definitions are not on this branch yet.
// tests/CMakeLists.txt compiles each one only while no source file under src/ defines it, so the
// real routine always wins once it is merged. Remove this file when all of them exist.
#include "model/builtin_lists.h"
#include "model/data_model.h"

namespace voradi {

#ifdef VORADI_STUB_InitializeDataModel
void InitializeDataModel() {}
#endif
#ifdef VORADI_STUB_RebuildDataModel
void RebuildDataModel(bool) {}
#endif
#ifdef VORADI_STUB_DriveTypeText
QString DriveTypeText(int32_t code) {
    return QStringLiteral("Drive type %1").arg(code);
}
#endif

} // namespace voradi
