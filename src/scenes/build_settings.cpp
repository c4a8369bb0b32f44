/*
 * Gathers the configured VELMORA_ macros into one BuildSettings value, so that other code takes
 * these settings from an object and not from the macros.
 */
#include "scenes/build_settings.h"

namespace velmora::scenes {

BuildSettings CompiledSettings() {
    // Each macro must be defined when this file is compiled, or the build stops here. Designated
    // initializers must follow the order in which BuildSettings declares its fields, so a new
    // field goes in at the matching place.
    return BuildSettings{
        .serverAddress = VELMORA_SERVER_ADDRESS,
        .contentServerRus = VELMORA_CONTENT_SERVER_RUS,
        .contentServerEu = VELMORA_CONTENT_SERVER_EU,
        .derivedMailDomain = VELMORA_DERIVED_MAIL_DOMAIN,
        .accountMailDomain = VELMORA_ACCOUNT_MAIL_DOMAIN,
        .placeholderEmail = VELMORA_PLACEHOLDER_EMAIL,
        .passwordSalt = VELMORA_PASSWORD_SALT,
        .googleWebClientId = VELMORA_GOOGLE_WEB_CLIENT_ID,
        .supportEmail = VELMORA_SUPPORT_EMAIL,
        .websiteAddress = VELMORA_WEBSITE_ADDRESS,
        .webPagesAddress = VELMORA_WEB_PAGES_ADDRESS,
        .vkClientId = VELMORA_VK_CLIENT_ID,
        .vkLinkHost = VELMORA_VK_LINK_HOST,
        .vkIdAddress = VELMORA_VK_ID_ADDRESS,
        .googleIssuer = VELMORA_GOOGLE_ISSUER,
        .googleRedirectScheme = VELMORA_GOOGLE_REDIRECT_SCHEME,
        .paymentAddress = VELMORA_PAYMENT_ADDRESS,
        .paymentShopId = VELMORA_PAYMENT_SHOP_ID,
        .paymentSecretKey = VELMORA_PAYMENT_SECRET_KEY,
        .adsAppKey = VELMORA_ADS_APP_KEY,
    };
}

}  // namespace velmora::scenes
