#pragma once
// The kept names of a listing's pictures live with the data folder's other rules; windows keep
// including them from here.
#include "data/attachment_paths.h"
