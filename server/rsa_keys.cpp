/*
 * Makes, reads and rebuilds RSA keys through OpenSSL and hands them out as PEM text and raw number
 * bytes. A new key and one read from PEM both end in PairOf, which derives all four fields from
 * the one key object, so they agree with each other. RsaPublicPem goes the other way, from modulus
 * and exponent to PEM, and returns nothing where the others throw.
 */
#include "server/rsa_keys.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <stdexcept>

namespace velmora::server {
namespace {

constexpr unsigned kKeyBits = 2048;
// Keys smaller than this are refused as an issuer's: they can be factored.
constexpr int kSmallestKeyBits = 2048;

// unique_ptr skips the deleter for a null pointer, so an OpenSSL call that failed with null needs
// no cleanup of its own.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct BnFree {
    void operator()(BIGNUM* number) const { BN_free(number); }
};
struct BuildFree {
    void operator()(OSSL_PARAM_BLD* build) const { OSSL_PARAM_BLD_free(build); }
};
struct ParamsFree {
    void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
};
struct ContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Bio = std::unique_ptr<BIO, BioFree>;
using Number = std::unique_ptr<BIGNUM, BnFree>;

std::string BioText(BIO* bio) {
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, which has no terminating zero. The text is
    // therefore copied by length, while the BIO is still alive.
    const long size = BIO_get_mem_data(bio, &data);
    return {data, static_cast<std::size_t>(size)};
}

std::string Bytes(const EVP_PKEY* key, const char* name) {
    // It must start as null: OpenSSL then allocates the number, and the caller has to free it.
    BIGNUM* raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) throw std::runtime_error("an RSA key without its numbers");
    const Number number(raw);
    // BN_num_bytes gives the shortest length, without leading zeros: 256 bytes for a 2048-bit
    // modulus, 3 bytes (01 00 01) for the exponent 65537.
    std::string bytes(static_cast<std::size_t>(BN_num_bytes(number.get())), '\0');
    BN_bn2bin(number.get(), reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

Number ToNumber(std::string_view bytes) {
    return Number(
        BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), nullptr));
}

RsaKeyPair PairOf(EVP_PKEY* key) {
    const Bio privateBio(BIO_new(BIO_s_mem()));
    const Bio publicBio(BIO_new(BIO_s_mem()));
    // The null cipher writes the private key without a password.
    if (!privateBio || !publicBio ||
        PEM_write_bio_PrivateKey(privateBio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
        PEM_write_bio_PUBKEY(publicBio.get(), key) != 1) {
        throw std::runtime_error("cannot write an RSA key");
    }
    return {BioText(privateBio.get()), BioText(publicBio.get()), Bytes(key, OSSL_PKEY_PARAM_RSA_N),
            Bytes(key, OSSL_PKEY_PARAM_RSA_E)};
}

}  // namespace

RsaKeyPair NewRsaKeyPair() {
    const Key key(EVP_RSA_gen(kKeyBits));
    if (!key) throw std::runtime_error("cannot make an RSA key");
    return PairOf(key.get());
}

RsaKeyPair RsaKeyPairFromPem(const std::string& privatePem) {
    // The BIO reads straight from privatePem and makes no copy, so the string must outlive it.
    const Bio bio(BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size())));
    const Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // PEM can hold other kinds of key, such as an elliptic curve one, which parse without error;
    // only the type check turns them away.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) throw std::runtime_error("not an RSA private key");
    return PairOf(key.get());
}

std::optional<std::string> RsaPublicPem(std::string_view modulus, std::string_view exponent) {
    const Number n = ToNumber(modulus);
    const Number e = ToNumber(exponent);
    const std::unique_ptr<OSSL_PARAM_BLD, BuildFree> build(OSSL_PARAM_BLD_new());
    // Significant bits are counted, so padding does not help: 256 bytes that begin with a zero
    // byte give at most 2040 bits and are refused. An empty modulus becomes zero and fails here
    // too.
    if (!n || !e || !build || BN_num_bits(n.get()) < kSmallestKeyBits || BN_is_zero(e.get()) ||
        OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1) {
        return std::nullopt;
    }
    // The builder refers to n and e until this call, so both must still be alive here.
    const std::unique_ptr<OSSL_PARAM, ParamsFree> params(OSSL_PARAM_BLD_to_param(build.get()));
    const std::unique_ptr<EVP_PKEY_CTX, ContextFree> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* raw = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &raw, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
        return std::nullopt;
    }
    // From here the key is freed on each way out, including a failed write.
    const Key key(raw);
    const Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key.get()) != 1) return std::nullopt;
    return BioText(bio.get());
}

}  // namespace velmora::server
