#pragma once

#include "Tarno/Field/FieldObjectManager.h"

// The field's custom monsters are the application's multi-part models: made from the first five
// part ids and coloured with the four part colours, their parts, their motion on every body part
// and their alpha on every part. The objects' area sits below the models, so the controller
// hands this to the manager.
FieldObjectManager::CustomModelMaker MakeFieldCustomModelMaker();
