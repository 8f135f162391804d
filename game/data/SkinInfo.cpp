/*
 * Binds each member of a skin to its JSON key, with an upper limit of 1000 on the price.
 */
#include "game/data/SkinInfo.h"

namespace Data {

void SkinInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("freeUnlock", freeUnlock);
  v.Field("price", price, engine::Range::UpTo(1000));
  v.Field("s1", s1);
  v.Field("s2", s2);
  v.Field("boyDataAsset", boyDataAsset);
  v.Field("girlDataAsset", girlDataAsset);
  v.Field("dis", dis);
  v.Field("mazeDisBonus", mazeDisBonus);
  v.Field("uiDis", uiDis);
}

}  // namespace Data
