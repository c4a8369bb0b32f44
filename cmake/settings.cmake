# Where a build's game finds its servers. The defaults are the local server that ./run starts.
set(VELMORA_SERVER_ADDRESS "http://127.0.0.1:8640" CACHE STRING "the game's own server")
set(VELMORA_CONTENT_SERVER_RUS "http://127.0.0.1:8640/content" CACHE STRING "the content server preferred in Russia")
set(VELMORA_CONTENT_SERVER_EU "http://127.0.0.1:8640/content" CACHE STRING "the other content server")
set(VELMORA_DERIVED_MAIL_DOMAIN "players.velmora.local" CACHE STRING "mail domain of guest and VK ID accounts")
set(VELMORA_ACCOUNT_MAIL_DOMAIN "mail.velmora.local" CACHE STRING "mail domain of accounts opened with an e-mail")
set(VELMORA_PLACEHOLDER_EMAIL "player@velmora.local" CACHE STRING "the e-mail of an account that has none")
set(VELMORA_SUPPORT_EMAIL "support@mail.velmora.local" CACHE STRING "where the options page sends players' mail")
set(VELMORA_WEBSITE_ADDRESS "http://127.0.0.1:8640" CACHE STRING "the website, whose about section holds the documents")
# A deployment sets its own salt; this one serves local builds, whose accounts live on the local server only.
set(VELMORA_PASSWORD_SALT "LocalBuildSalt00000000" CACHE STRING "salt of derived passwords: 22 letters and digits")
set(VELMORA_GOOGLE_WEB_CLIENT_ID "velmora-local" CACHE STRING "the Google web client id")
set(VELMORA_WEB_PAGES_ADDRESS "http://127.0.0.1:8640" CACHE STRING "the game's own web pages: the VK ID return page and the password reset")
set(VELMORA_VK_CLIENT_ID "51900001" CACHE STRING "the VK ID application id, which also names the deep-link scheme vk<id>")
set(VELMORA_VK_LINK_HOST "vk.velmora" CACHE STRING "the host part of a VK ID deep link, after vk<id>://")
set(VELMORA_VK_ID_ADDRESS "http://127.0.0.1:8640/sandbox/vk" CACHE STRING "the VK ID service's base address")
set(VELMORA_GOOGLE_ISSUER "http://127.0.0.1:8640/sandbox/google" CACHE STRING "the OpenID Connect issuer of Google sign-in")
set(VELMORA_GOOGLE_REDIRECT_SCHEME "local.velmora.game" CACHE STRING "the deep-link scheme that Google sign-in returns to")
set(VELMORA_PAYMENT_ADDRESS "http://127.0.0.1:8640/sandbox/yookassa" CACHE STRING "the web payment service's API: scheme and host")
set(VELMORA_PAYMENT_SHOP_ID "1000001" CACHE STRING "the payment service's shop id, 7 digits")
# Built into every client, so anyone who has the program can read it: a deployment should keep the payment's
# creation on its own server instead.
set(VELMORA_PAYMENT_SECRET_KEY "live_LocalSandboxKey0000000000000000000000000000" CACHE STRING "the payment service's secret key")
set(VELMORA_ADS_APP_KEY "0000000000000000000000000000000000000000000000aa" CACHE STRING "the ad layer's application key, 48 characters")
