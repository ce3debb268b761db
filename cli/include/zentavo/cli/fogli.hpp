// Spreadsheets in and out of the batch, through GDAL's XLSX driver. The
// batch itself reads and writes CSV: a workbook is turned into the CSV text
// the batch reads, and the batch's CSV output into a workbook, so the two
// paths share every rule of the batch. Lives in the module
// zentavo_fogli.so (moduli_comando.hpp): the program never links GDAL.
#pragma once

#include <filesystem>
#include <string>

namespace zentavo::cli {

// The first sheet of the workbook `file` as CSV text: the header row and
// every row after it, ';' between fields (the batch then takes a decimal
// comma or point), a number cell as the shortest text that reads back as its
// value, a text cell as written (a line end in it becomes a blank). Throws
// ErroreZentavo: ZENTAVO_ERR_FILE when GDAL cannot open it as a workbook,
// ZENTAVO_ERR_FORMATO when its first sheet is empty.
std::string FoglioInCsv(const std::filesystem::path &file);

// The CSV text `csv` (',' between fields, decimal points, a header line) as
// a workbook of one sheet "Risultati" at `file`: a column whose every
// non-empty field is a number written in its shortest form becomes a number
// column, any other a text column. Written through a whole file of its own
// renamed over `file` (or into a device or a pipe as it is), so a failure
// leaves a previous file intact; a read-only file is replaced only with
// `forza`. Throws ErroreZentavo.
void CsvInFoglio(const std::string &csv, const std::filesystem::path &file, bool forza);

}  // namespace zentavo::cli
