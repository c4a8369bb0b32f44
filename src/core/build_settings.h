// The deployment values of a build: where its servers are. They come from the build's configuration, and their
// defaults point at the local server.
#pragma once

#include <string>

namespace velmora {

struct BuildSettings {
    // The game's own server: accounts, database, configuration, web pages.
    std::string serverAddress;
    // The two mirrored content servers; the first is preferred for users of the e-mail-first strategy.
    std::string contentServerRus;
    std::string contentServerEu;

    // Accounts: the mail domain of guest and VK ID accounts, that of typed e-mail addresses, the address of an
    // account that has none, and the salt of derived passwords, a secret of the deployment that is never shown.
    std::string derivedMailDomain;
    std::string accountMailDomain;
    std::string placeholderEmail;
    std::string passwordSalt;
    std::string googleWebClientId;

    // Where the options page sends the players' mail, and the website whose about section it opens.
    std::string supportEmail;
    std::string websiteAddress;

    // The game's own web pages (the VK ID return page, the password reset), VK ID (its application id, the host of
    // its deep links, its service) and the OpenID Connect issuer of Google sign-in with the scheme it returns to.
    std::string webPagesAddress;
    std::string vkClientId;
    std::string vkLinkHost;
    std::string vkIdAddress;
    std::string googleIssuer;
    std::string googleRedirectScheme;

    // The web payment service: its API, the shop id and the secret key, which a client that holds it gives away to
    // whoever reads the program; and the ad layer's application key.
    std::string paymentAddress;
    std::string paymentShopId;
    std::string paymentSecretKey;
    std::string adsAppKey;
};

}  // namespace velmora
