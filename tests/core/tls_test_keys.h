#pragma once

// Certificates and keys made for the transport tests alone (EC P-256,
// self-signed, valid for a century): one for 127.0.0.1 and localhost, one
// for example.org. They protect nothing.

#include <QByteArray>

namespace zentrix::testing {

inline const QByteArray kLoopbackCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBmzCCAUGgAwIBAgIUBP1DkpEfRWj8E7hCartzvwn7v10wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTIxNDE5NDIxOVoYDzIxMjYxMTIw
MTk0MjE5WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAASy28zu+XH411VIa64CKOlGDrpl8Lrkgahj+Wyqmpbd6hF5kxra2pIe
VGmlykwrXzk7IjGNHsDjVyhezpLnT50Jo28wbTAdBgNVHQ4EFgQUhB0wwqJ8mpo1
O+3Qe9W4+s2N910wHwYDVR0jBBgwFoAUhB0wwqJ8mpo1O+3Qe9W4+s2N910wGgYD
VR0RBBMwEYcEfwAAAYIJbG9jYWxob3N0MA8GA1UdEwEB/wQFMAMBAf8wCgYIKoZI
zj0EAwIDSAAwRQIgOo5UyUIJbLq3TDIDkVgTwdVq4rV5nq7Hos7EYi+3PagCIQDk
Fs4n9a26PJByBWhcFKU0btXhprH57m3SbTdQ0W4e4g==
-----END CERTIFICATE-----
)";
inline const QByteArray kLoopbackKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgu7zAbXCRFM6ncP5L
fh/1Y/T1wfoLPnUvgzELiUuPpfehRANCAASy28zu+XH411VIa64CKOlGDrpl8Lrk
gahj+Wyqmpbd6hF5kxra2pIeVGmlykwrXzk7IjGNHsDjVyhezpLnT50J
-----END PRIVATE KEY-----
)";

inline const QByteArray kOtherHostCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBmzCCAUGgAwIBAgIUfNOq8+qZk8RXKyzRdxy7NSqKLC4wCgYIKoZIzj0EAwIw
FjEUMBIGA1UEAwwLZXhhbXBsZS5vcmcwIBcNMjYxMjE0MTk0MjE5WhgPMjEyNjEx
MjAxOTQyMTlaMBYxFDASBgNVBAMMC2V4YW1wbGUub3JnMFkwEwYHKoZIzj0CAQYI
KoZIzj0DAQcDQgAEO5BVB3QvmqHnM6YAKSWZxn/3qJYDvuHVfUsq6Z7jh8lkzyGF
UkvacRtZLVE/8W32ezmAkBiOu/P0+4q5dDHcSaNrMGkwHQYDVR0OBBYEFABkARHo
Dv+Ts99cswsVHuSGCSe5MB8GA1UdIwQYMBaAFABkARHoDv+Ts99cswsVHuSGCSe5
MBYGA1UdEQQPMA2CC2V4YW1wbGUub3JnMA8GA1UdEwEB/wQFMAMBAf8wCgYIKoZI
zj0EAwIDSAAwRQIgCHOk4CSI1WcrihH/BXAscoF4TRwk6MU9Ii016fmaMBkCIQDx
NoaN6tSuQkzYwq1N6mvb2rHFjICCuPGCSf5bKKR2hQ==
-----END CERTIFICATE-----
)";
inline const QByteArray kOtherHostKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg6oQWXtyDewaObK4C
JskBzT/uT9MqSjEMgKw2GCLEZG+hRANCAAQ7kFUHdC+aoeczpgApJZnGf/eolgO+
4dV9SyrpnuOHyWTPIYVSS9pxG1ktUT/xbfZ7OYCQGI678/T7irl0MdxJ
-----END PRIVATE KEY-----
)";

} // namespace zentrix::testing
