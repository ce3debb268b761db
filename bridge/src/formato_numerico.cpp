/*
 * Supplies the separators the user's numbers are written with. A probe set through
 * ImpostaSondaFormatoNumerico takes precedence; otherwise the numeric category of the
 * environment's locale is read. Setting the probe returns the previous one, so a caller can
 * restore it.
 */
#include "zentavo/bridge/formato_numerico.hpp"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <utility>

namespace zentavo::bridge {

namespace {

SondaFormatoNumerico &Sonda()
{
    static SondaFormatoNumerico sonda;
    return sonda;
}

bool CarattereSingolo(const char *testo)
{
    return testo && std::strlen(testo) == 1 && static_cast<unsigned char>(testo[0]) < 0x80;
}

FormatoNumerico FormatoDelLocale()
{
    FormatoNumerico formato;
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale) return formato;
    const char *decimale = nl_langinfo_l(RADIXCHAR, locale);
    const char *migliaia = nl_langinfo_l(THOUSEP, locale);
    if (CarattereSingolo(decimale)) formato.decimale = decimale[0];
    // The thousands separator must be one ASCII character that differs from the decimal one.
    // Otherwise it becomes whichever of ',' and '.' the decimal is not, so a decimal ',' with an
    // empty separator gives '.'.
    if (CarattereSingolo(migliaia) && migliaia[0] != formato.decimale) formato.migliaia = migliaia[0];
    else formato.migliaia = formato.decimale == ',' ? '.' : ',';
    freelocale(locale);
    return formato;
}

}  // namespace

FormatoNumerico FormatoNumericoUtente()
{
    return Sonda() ? Sonda()() : FormatoDelLocale();
}

SondaFormatoNumerico ImpostaSondaFormatoNumerico(SondaFormatoNumerico sonda)
{
    return std::exchange(Sonda(), std::move(sonda));
}

}  // namespace zentavo::bridge
