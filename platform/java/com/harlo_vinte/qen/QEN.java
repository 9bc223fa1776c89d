package com.harlo_vinte.qen;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.net.http.HttpTimeoutException;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.KeyStore;
import java.security.MessageDigest;
import java.security.cert.Certificate;
import java.security.cert.CertificateException;
import java.security.cert.CertificateFactory;
import java.security.cert.X509Certificate;
import java.time.Duration;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.UUID;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CompletionStage;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Flow;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import javax.net.ssl.SSLContext;
import javax.net.ssl.TrustManagerFactory;
import standin.Recorder;

/**
 * The online service's client: speaks HTTPS to the service at its base URL, trusting only the
 * service's certificate from the deployment settings. Identifiers, keys and secrets are never
 * recorded; the call record keeps their lengths.
 */
public final class QEN {
    private static String trustedCertificate = System.getenv("CORVANE_SERVICE_CERTIFICATE");
    private static Duration timeout = Duration.ofSeconds(10);
    private static QEN current;
    // Above the largest reply of the service (a saved game of 2 MiB), well within the heap.
    private static final int MAX_REPLY_BYTES = 8 << 20;
    private static java.util.Random pinnedUuids;

    private final String url;
    private final String secretKey;
    private final String titleName;
    private final String clientSecret;
    private final String interfaceVersion;
    private final String platform;
    private final String titleCode;
    private final HttpClient http;
    private String requestCode = "";
    private String friendCode = "";
    private String uuid = "";
    private byte[] nonce = new byte[0];
    private String token = "";
    private Map<String, byte[]> requestFields;
    private Map<String, byte[]> responseFields = new LinkedHashMap<>();

    private QEN(String url, String secretKey, String titleName, String clientSecret, String interfaceVersion,
                String platform, String titleCode) throws Exception {
        this.url = url.endsWith("/") ? url.substring(0, url.length() - 1) : url;
        this.secretKey = secretKey;
        this.titleName = titleName;
        this.clientSecret = clientSecret;
        this.interfaceVersion = interfaceVersion;
        this.platform = platform;
        this.titleCode = titleCode;
        this.http = HttpClient.newBuilder().sslContext(trustingContext()).connectTimeout(timeout).build();
    }

    /** The PEM file of the service's certificate (a deployment setting). */
    public static synchronized void setTrustedCertificate(String pemPath) {
        trustedCertificate = pemPath;
    }

    /** How long one request may take (a deployment setting). */
    public static synchronized void setTimeoutMillis(long millis) {
        timeout = Duration.ofMillis(millis);
    }

    /**
     * New accounts' UUIDs drawn from this seed instead of the secure source, so a host that
     * replays its runs (against its own loopback service) saves the same account every run.
     */
    public static synchronized void pinUuids(long seed) {
        pinnedUuids = new java.util.Random(seed);
    }

    /** The client made last; the document store speaks through it. */
    static synchronized QEN current() {
        return current;
    }

    public static QEN newInstance(String url, String secretKey, String titleName, String clientSecret,
                                  String interfaceVersion, String platform, String titleCode, boolean sslCheck)
            throws Exception {
        Recorder.record("QEN.newInstance(" + url + ", " + titleCode + ", " + platform + ", " + sslCheck + ")");
        if (!sslCheck) {
            throw new IllegalArgumentException("the service's certificate is always checked");
        }
        QEN qen = new QEN(url, secretKey, titleName, clientSecret, interfaceVersion, platform, titleCode);
        synchronized (QEN.class) {
            current = qen;
        }
        return qen;
    }

    public void setRequestCode(String code) {
        Recorder.record("QEN.setRequestCode(" + lengthOf(code) + ")");
        requestCode = code;
    }

    public String getUUID() {
        Recorder.record("QEN.getUUID()");
        synchronized (QEN.class) {
            if (pinnedUuids != null) {
                // Version 4, variant 2, as the random ones.
                long high = (pinnedUuids.nextLong() & ~0xf000L) | 0x4000L;
                long low = (pinnedUuids.nextLong() & 0x3fffffffffffffffL) | 0x8000000000000000L;
                return new UUID(high, low).toString();
            }
        }
        return UUID.randomUUID().toString();
    }

    public String register(String uuid) throws Exception {
        Recorder.record("QEN.register(" + lengthOf(uuid) + ")");
        Map<String, byte[]> reply = post("register", Fields.of("UUID", uuid), false);
        this.uuid = uuid;
        return text(reply, "Friend-Code");
    }

    public void setFriendCode(String code) {
        Recorder.record("QEN.setFriendCode(" + lengthOf(code) + ")");
        friendCode = code;
    }

    public byte[] getNonce() throws Exception {
        Recorder.record("QEN.getNonce()");
        nonce = post("nonce", Fields.of("Friend-Code", friendCode), false).getOrDefault("Nonce", new byte[0]);
        return nonce.clone();
    }

    public String login() throws Exception {
        Recorder.record("QEN.login()");
        // The UUID is the account's secret: only a digest of its digest with the nonce travels.
        // A saved account's UUID arrives as the request code.
        String account = uuid.isEmpty() ? requestCode : uuid;
        String credential = sha256Hex(account.getBytes(StandardCharsets.UTF_8));
        MessageDigest sha = MessageDigest.getInstance("SHA-256");
        sha.update(nonce);
        sha.update(credential.getBytes(StandardCharsets.UTF_8));
        String digest = HexFormat.of().formatHex(sha.digest());
        Map<String, byte[]> reply = post("login", Fields.of("Friend-Code", friendCode, "Digest", digest), false);
        token = text(reply, "Token");
        return "OK";
    }

    public String uploadCommonFile(String name, byte[] data) throws Exception {
        Recorder.record("QEN.uploadCommonFile(" + name + ", " + data.length + ")");
        return upload("", name, data);
    }

    public byte[] downloadCommonFile(String name) throws Exception {
        Recorder.record("QEN.downloadCommonFile(" + name + ")");
        return download("", name);
    }

    public String uploadMyFile(String name, byte[] data) throws Exception {
        Recorder.record("QEN.uploadMyFile(" + name + ", " + data.length + ")");
        return upload(friendCode, name, data);
    }

    public byte[] downloadMyFile(String name) throws Exception {
        Recorder.record("QEN.downloadMyFile(" + name + ")");
        return download(friendCode, name);
    }

    public String uploadFile(String name, byte[] data, String friend) throws Exception {
        Recorder.record("QEN.uploadFile(" + name + ", " + data.length + ", " + lengthOf(friend) + ")");
        return upload(friend, name, data);
    }

    public byte[] downloadByFilename(String name, String friend) throws Exception {
        Recorder.record("QEN.downloadByFilename(" + name + ", " + lengthOf(friend) + ")");
        return download(friend, name);
    }

    public void startCustomizeRequest() {
        Recorder.record("QEN.startCustomizeRequest()");
        requestFields = new LinkedHashMap<>();
        responseFields = new LinkedHashMap<>();
    }

    public void addCustomizeRequestBody(String name, byte[] data) {
        Recorder.record("QEN.addCustomizeRequestBody(" + name + ", " + data.length + ")");
        if (requestFields == null) {
            throw new IllegalStateException("no custom request started");
        }
        requestFields.put(name, data.clone());
    }

    public void sendAndReceiveCustomizeRequest(String path) throws Exception {
        Recorder.record("QEN.sendAndReceiveCustomizeRequest(" + path + ")");
        if (requestFields == null) {
            throw new IllegalStateException("no custom request started");
        }
        responseFields = post("custom/" + path, requestFields, true);
    }

    public byte[] customizeRequestResponseBody(String name) {
        Recorder.record("QEN.customizeRequestResponseBody(" + name + ")");
        byte[] value = responseFields.get(name);
        return value == null ? null : value.clone();
    }

    public void finishCustomizeRequest() {
        Recorder.record("QEN.finishCustomizeRequest()");
        requestFields = null;
        responseFields = new LinkedHashMap<>();
    }

    private String upload(String owner, String name, byte[] data) throws Exception {
        Map<String, byte[]> fields = Fields.of("Owner", owner, "Name", name);
        fields.put("Data", data);
        post("file/upload", fields, true);
        return "OK";
    }

    private byte[] download(String owner, String name) throws Exception {
        return post("file/download", Fields.of("Owner", owner, "Name", name), true).getOrDefault("Data", new byte[0]);
    }

    /** One request of the document store, with this client's login. */
    Map<String, byte[]> storeRequest(String what, Map<String, byte[]> fields) throws Exception {
        return post("store/" + what, fields, true);
    }

    private Map<String, byte[]> post(String path, Map<String, byte[]> fields, boolean authorized) throws Exception {
        HttpRequest.Builder request = HttpRequest.newBuilder(URI.create(url + "/" + path))
                .timeout(timeout)
                .header("Content-Type", "application/octet-stream")
                .header("X-Client-Key", secretKey)
                .header("X-Client-Secret", clientSecret)
                .header("X-Title-Code", titleCode)
                .header("X-Title-Name", titleName)
                .header("X-Interface-Version", interfaceVersion)
                .header("X-Platform", platform)
                .POST(HttpRequest.BodyPublishers.ofByteArray(Fields.encode(fields)));
        if (authorized) {
            request.header("Authorization", "Bearer " + token);
        }
        HttpResponse<byte[]> response = within(request.build());
        Map<String, byte[]> reply = Fields.decode(response.body());
        if (response.statusCode() != 200) {
            byte[] name = reply.get("Error");
            throw QENException.of(name == null ? "HTTP_" + response.statusCode()
                                               : new String(name, StandardCharsets.UTF_8), path);
        }
        return reply;
    }

    /**
     * The reply, whole, within the time-out: a reply still coming when it ends, or larger than
     * any the service gives, is a failed connection.
     */
    private HttpResponse<byte[]> within(HttpRequest request) throws Exception {
        Duration limit;
        synchronized (QEN.class) {
            limit = timeout;
        }
        CompletableFuture<HttpResponse<byte[]>> reply = http.sendAsync(request, info -> new BoundedBody());
        try {
            return reply.get(limit.toMillis(), TimeUnit.MILLISECONDS);
        } catch (TimeoutException e) {
            reply.cancel(true);
            throw new HttpTimeoutException("no whole reply within " + limit.toMillis() + " ms");
        } catch (ExecutionException e) {
            Throwable cause = e.getCause();
            if (cause instanceof IOException) {
                throw (IOException) cause;
            }
            throw new IOException(cause);
        }
    }

    /** A reply body of at most MAX_REPLY_BYTES; past that the connection is given up. */
    private static final class BoundedBody implements HttpResponse.BodySubscriber<byte[]> {
        private final CompletableFuture<byte[]> body = new CompletableFuture<>();
        private final ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        private Flow.Subscription subscription;

        @Override
        public CompletionStage<byte[]> getBody() {
            return body;
        }

        @Override
        public void onSubscribe(Flow.Subscription s) {
            subscription = s;
            s.request(Long.MAX_VALUE);
        }

        @Override
        public void onNext(List<ByteBuffer> buffers) {
            for (ByteBuffer b : buffers) {
                if (bytes.size() + b.remaining() > MAX_REPLY_BYTES) {
                    subscription.cancel();
                    body.completeExceptionally(new IOException("reply larger than " + MAX_REPLY_BYTES + " bytes"));
                    return;
                }
                byte[] chunk = new byte[b.remaining()];
                b.get(chunk);
                bytes.write(chunk, 0, chunk.length);
            }
        }

        @Override
        public void onError(Throwable e) {
            body.completeExceptionally(e);
        }

        @Override
        public void onComplete() {
            body.complete(bytes.toByteArray());
        }
    }

    private static String text(Map<String, byte[]> reply, String name) throws QENException {
        byte[] value = reply.get(name);
        if (value == null) {
            throw new QENException("INVALID_RESPONSE (no " + name + ")");
        }
        return new String(value, StandardCharsets.UTF_8);
    }

    private static String sha256Hex(byte[] bytes) throws Exception {
        return HexFormat.of().formatHex(MessageDigest.getInstance("SHA-256").digest(bytes));
    }

    private static String lengthOf(String secret) {
        return secret.isEmpty() ? "" : secret.length() + " chars";
    }

    private static SSLContext trustingContext() throws Exception {
        String pem;
        synchronized (QEN.class) {
            pem = trustedCertificate;
        }
        if (pem == null || pem.isEmpty()) {
            return SSLContext.getDefault();
        }
        KeyStore store = KeyStore.getInstance(KeyStore.getDefaultType());
        store.load(null, null);
        try (InputStream in = Files.newInputStream(Path.of(pem))) {
            int i = 0;
            for (Certificate c : CertificateFactory.getInstance("X.509").generateCertificates(in)) {
                // A pinned certificate is trusted as it stands, so its dates are checked here.
                ((X509Certificate) c).checkValidity();
                store.setCertificateEntry("service" + i++, c);
            }
        } catch (IOException | CertificateException e) {
            throw new IOException("service certificate " + pem + ": " + e.getMessage(), e);
        }
        TrustManagerFactory trust = TrustManagerFactory.getInstance(TrustManagerFactory.getDefaultAlgorithm());
        trust.init(store);
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(null, trust.getTrustManagers(), null);
        return context;
    }
}
