#pragma once
// The property types of buyers' and tenants' requests and the listing kinds each one means
// (catalogue/request_match.json). A type the table does not name ("기타", free text, none) means
// every kind.

#include "data/request_match.h"

namespace catalogue {
const requestmatch::KindTable &requestKinds();
// Where the table failed to load (empty when it loaded).
QString requestKindsError();
// The matching rule of the office: the kind table with the office's tolerance.
requestmatch::Rule requestRule();
} // namespace catalogue
