#pragma once
// Whether a database file, or a dataset over it, may be written.

enum class TOpenMode { ReadWrite, ReadOnly };
