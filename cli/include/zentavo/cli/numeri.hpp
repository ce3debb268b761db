// Numbers in and out of the command's texts, always with a decimal point.
#pragma once

#include <string>
#include <string_view>

namespace zentavo::cli {

// The whole text as a finite number; throws ErroreZentavo(ZENTAVO_ERR_FORMATO)
// naming `cosa` otherwise.
float LeggeFloat(std::string_view testo, std::string_view cosa);
double LeggeDouble(std::string_view testo, std::string_view cosa);
int LeggeIntero(std::string_view testo, std::string_view cosa);

// The shortest decimal text that reads back as the same float, so that CSV
// and JSON outputs carry the record's values to the last bit.
std::string TestoFloat(float valore);

// printf-style formatting with the "C" locale's decimal point.
std::string Formatta(const char *formato, double valore);

}  // namespace zentavo::cli
