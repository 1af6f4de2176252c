// Dates as the tables store them ("YYYYMMDD") and as the language holds them (a Julian
// day number, 0 for the blank date).
#pragma once

#include <string>
#include <string_view>

#include "db/value.h"

namespace ql::db {

// Julian day number of a proleptic Gregorian date; 0 when the date does not exist.
int32_t julianFromYmd(int year, int month, int day);
void ymdFromJulian(int32_t julian, int& year, int& month, int& day);
// "YYYYMMDD" of a date, 8 blanks for the blank date or one outside years 1-9999.
std::string dateToDtos(Date d);
// A stored "YYYYMMDD"; the blank date for blanks or anything that is not a real date.
Date dateFromDtos(std::string_view text);

}  // namespace ql::db
