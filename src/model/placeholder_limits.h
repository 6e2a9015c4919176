// The placeholder limits that flash files put into entries: codes near plus or minus one million
// in the values, limits and scales of an entry that stand for a figure of the drive rating. The
// data model resolves them after every build of the table and after a flash file is activated,
// so no other code ever sees a code.
#pragma once

namespace voradi {

// Replaces every placeholder code in the values, limits and scales of every parameter entry by
// the DriveRating figure it stands for. Run after every build of the table and after a flash
// file has been activated, so that no other code ever sees a code.
void ResolvePlaceholderLimits();

// The resolution of one field's value; a value that is no code of its field comes back unchanged.
float ResolveValueCode(float value);
float ResolveMinCode(float value);
float ResolveMaxCode(float value);
float ResolveScaleCode(float value);

} // namespace voradi
