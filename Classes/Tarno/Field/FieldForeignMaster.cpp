#include "Tarno/Field/FieldForeignMaster.h"

uint8_t gShopMasterHalfPrice = 0;
