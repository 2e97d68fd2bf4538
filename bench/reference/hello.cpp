// The reference of the boot benchmarks: a program that links libcurl and
// OpenSSL, initialises both and prints one line.
#include <curl/curl.h>
#include <openssl/crypto.h>

#include <cstdio>

int main() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return 1;
    if (OPENSSL_init_crypto(0, nullptr) != 1) return 1;
    std::printf("hello from %s\n", curl_version());
    curl_global_cleanup();
    return 0;
}
