/* The public header compiles as C, with the same record layout. */
#include "zentavo/coorcom.h"

int32_t DimensioneRecordComuneDaC(void)
{
    TCoordComuni tabella = 0;
    return (int32_t)sizeof(TCoordComune) + GIS_LunghezzaDatabaseCoorCom(tabella);
}
