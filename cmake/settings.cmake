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
