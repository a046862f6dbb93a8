/*
 * Builds the two advert objects when an advert environment exists, and the push registration on
 * first demand.
 */
#include "promo/PromoKit.h"

PromoKit::PromoKit(Main& main) : myDB(main), main_(main) {
  // Returning here leaves both advert pointers null, which the inline methods in the header test
  // before use.
  if (!main.adEnv) return;
  zengamen = std::make_unique<Zengamen>(main, *main.adEnv, 1);
  interAdMC = std::make_unique<InterAdMC>(
      main, *main.adEnv,
      "http://" + main.domain + "/ad/zemo/zemo_600_500.php?app_id=" + std::to_string(main.appID) +
          "&v_no=" + Main::vNo);
}

Main::PromoFactory PromoKit::factory() {
  return
      [](Main& main) -> std::unique_ptr<PromoServices> { return std::make_unique<PromoKit>(main); };
}

void PromoKit::pushRegist() {
  // Later calls reuse this object, so its gap between subscriptions holds.
  if (!pushRegistrar)
    pushRegistrar = std::make_unique<PushRegistrar>(main_, main_.push_app_id, main_.push_client_id,
                                                    main_.push_domain);
  pushRegistrar->_regist();
}
