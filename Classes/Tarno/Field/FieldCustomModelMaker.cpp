/*
 * Fills the set of callbacks through which the object manager builds and drives models it sees
 * only as ModelBasic. Each callback that receives a model casts it back to the multi-part type
 * first and has its own answer for a model of another kind.
 */
#include "Tarno/Field/FieldCustomModelMaker.h"

#include "Graphics/MultiModel.h"

FieldObjectManager::CustomModelMaker MakeFieldCustomModelMaker() {
  FieldObjectManager::CustomModelMaker maker;
  maker.create = [](const int* parts, const Vop::Mobile::FloatColor* colours) {
    tovix2d::RefPtr<Vop::Mobile::ModelBasic> out;
    // Returned empty when there are no part ids or the model can't be created.
    if (parts == nullptr) return out;
    Corvane::MultiModel* model = Corvane::MultiModel::create(parts[0], parts[1], parts[2], parts[3], parts[4]);
    if (model == nullptr) return out;
    if (colours != nullptr) model->setPartsColor(colours[0], colours[1], colours[2], colours[3]);
    out = model;
    return out;
  };
  maker.part = [](Vop::Mobile::ModelBasic& model, int part) -> Vop::Mobile::ModelBasic* {
    auto* multi = dynamic_cast<Corvane::MultiModel*>(&model);
    // Any other model counts as one body, reachable as part 0.
    if (multi == nullptr) return part == 0 ? &model : nullptr;
    // Part 4 (the effect) is not a body part.
    return part >= 0 && part <= 3 ? multi->getPartsModel(part) : nullptr;
  };
  maker.motion = [](Vop::Mobile::ModelBasic& model, int motion, int blend) {
    if (auto* multi = dynamic_cast<Corvane::MultiModel*>(&model)) multi->setMotion(motion, blend);
  };
  maker.alpha = [](Vop::Mobile::ModelBasic& model, float alpha) {
    if (auto* multi = dynamic_cast<Corvane::MultiModel*>(&model))
      multi->setDiffuseAlpha(alpha, nullptr);
    else
      model.setDiffuseAlpha(alpha, nullptr);
  };
  return maker;
}
