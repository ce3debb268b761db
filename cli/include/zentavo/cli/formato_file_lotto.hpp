// Which kind of file the batch is given or asked to write: CSV (any other
// name) or a workbook (.xlsx). The input is judged by its first bytes too,
// so a workbook saved under a CSV name, or an old .xls, is named as what it
// is instead of being read as text and quoted back as bytes.
#pragma once

#include <filesystem>
#include <string>

namespace zentavo::cli {

enum class FormatoFile { Csv, Xlsx };

// The input `file`: Xlsx for a .xlsx (or .xlsm) holding a zip container, Csv
// for anything else that is not a known binary format. Throws ErroreZentavo
// (ZENTAVO_ERR_FORMATO) naming the file when its content and its name
// disagree, or when it is an old .xls or an OpenDocument sheet.
FormatoFile FormatoIngresso(const std::filesystem::path &file);

// The output named `file`: Xlsx for .xlsx, Csv otherwise; throws
// ErroreZentavo for .xls, which would hold another format than its name says.
FormatoFile FormatoUscita(const std::filesystem::path &file);

}  // namespace zentavo::cli
