#pragma once
// The sync history's SQLite connection: the application's wrapper (bound parameters, rows as
// dictionaries, busy retries: one by default, none for a file opened by the path constructor).
#include "Classes/Common/Util/NvTools/NvSQLiter.h"

class VellOstrelEngineSQLiter : public NvSQLiter {
public:
    using NvSQLiter::NvSQLiter;
};
