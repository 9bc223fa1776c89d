package googleplay.services.game.helper;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.ConnectException;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpConnectTimeoutException;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.KeyStore;
import java.security.MessageDigest;
import java.security.cert.Certificate;
import java.security.cert.CertificateFactory;
import java.time.Duration;
import java.util.ArrayList;
import java.util.EnumSet;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.UUID;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ThreadFactory;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import javax.net.ssl.SSLContext;
import javax.net.ssl.TrustManagerFactory;
import org.tovix2dx.cpp.AppActivity;
import standin.Recorder;

/**
 * The platform's games services as the native side starts them: sign-in, achievements and the
 * saved game, spoken over HTTPS to the service named by {@link #configure}. Every job runs on
 * the helper's own thread, one after another, and reports through the activity's natives.
 * Faults are set on demand by the host and the tests.
 */
public final class GameServicesClientHelper {
    /** What the next jobs meet, until cleared. */
    public enum Fault {
        REFUSE_SIGNIN,  // the player declines: sign-in reports false
        NO_REPORT,      // a job never reports
        NO_BYTES,       // a read reports success with no bytes
        SHORT_BYTES,    // a read's data lack their last byte
        DAMAGED_SUMS,   // a read's data have one byte changed
        FAILED_WRITE,   // a write reports failure
    }

    private static final Set<Fault> FAULTS = EnumSet.noneOf(Fault.class);
    private static final AtomicInteger PENDING = new AtomicInteger();
    private static final List<Runnable> HELD = new ArrayList<>();
    private static boolean holding = false;
    private static ExecutorService jobs = newJobs();
    private static String url = "";
    private static String certificate = "";
    private static String clientKey = "";
    private static String clientSecret = "";
    private static String interfaceVersion = "";
    private static HttpClient http;
    private static volatile String friendCode = "";
    private static volatile String token = "";
    private static volatile String player = "";
    private static byte[] pendingData = new byte[0];
    private static byte[] pendingCover = new byte[0];

    private GameServicesClientHelper() {}

    private static ExecutorService newJobs() {
        return Executors.newSingleThreadExecutor(new JobThread());
    }

    /**
     * A class of its own, not a lambda: this class is set up at the host's first call, before
     * the first frame, and a lambda would start the VM's lambda machinery there (milliseconds).
     */
    private static final class JobThread implements ThreadFactory {
        @Override
        public Thread newThread(Runnable r) {
            Thread t = new Thread(r, "games-services");
            t.setDaemon(true);
            return t;
        }
    }

    /** The service and its client settings; the player is registered at the first sign-in. */
    public static synchronized void configure(String serviceUrl, String certificatePem, String key, String secret,
                                              String version) {
        url = serviceUrl.endsWith("/") ? serviceUrl.substring(0, serviceUrl.length() - 1) : serviceUrl;
        certificate = certificatePem;
        clientKey = key;
        clientSecret = secret;
        interfaceVersion = version;
        http = null;
        friendCode = "";
        token = "";
        player = "";
    }

    public static synchronized void setFault(String name) {
        FAULTS.add(Fault.valueOf(name));
    }

    public static synchronized void clearFaults() {
        FAULTS.clear();
    }

    /** Waits until every started job has reported; false when that took longer than the limit. */
    public static boolean drain(long millis) throws InterruptedException {
        ExecutorService old;
        synchronized (GameServicesClientHelper.class) {
            old = jobs;
            jobs = newJobs();
        }
        old.shutdown();
        return old.awaitTermination(millis, TimeUnit.MILLISECONDS);
    }

    private static synchronized boolean has(Fault f) {
        return FAULTS.contains(f);
    }

    private static synchronized void run(Runnable job) {
        PENDING.incrementAndGet();
        Runnable counted = () -> {
            try {
                job.run();
            } catch (Throwable t) {
                // A native that is not bound must not end the helper's thread.
                System.err.println("games services: " + t);
            } finally {
                PENDING.decrementAndGet();
            }
        };
        if (holding) {
            HELD.add(counted);
        } else {
            jobs.execute(counted);
        }
    }

    /**
     * While on, a started job waits for the next {@link #settle()}: a host that steps its frames
     * gets every report in the frame after the job's start, however fast this thread runs.
     */
    public static synchronized void holdJobsUntilSettled(boolean on) {
        holding = on;
        if (!on) {
            for (Runnable r : HELD) {
                jobs.execute(r);
            }
            HELD.clear();
        }
    }

    /** Starts the held jobs and waits until every started job has reported. */
    public static void settle() {
        synchronized (GameServicesClientHelper.class) {
            for (Runnable r : HELD) {
                jobs.execute(r);
            }
            HELD.clear();
        }
        for (int waited = 0; waited < 10000 && PENDING.get() > 0; ++waited) {
            try {
                Thread.sleep(1);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
        }
    }

    /** A started job has not reported yet. */
    public static boolean busy() {
        return PENDING.get() > 0;
    }

    public static void connect() {
        Recorder.record("GameServicesClientHelper.connect()");
        run(() -> {
            if (has(Fault.NO_REPORT)) {
                return;
            }
            boolean ok = !has(Fault.REFUSE_SIGNIN) && request("games/signin", new LinkedHashMap<>()) != null;
            AppActivity.nativeOnSignIn(ok);
        });
    }

    public static void openAchievementUI() {
        Recorder.record("GameServicesClientHelper.openAchievementUI()");
        run(() -> {
            if (has(Fault.NO_REPORT)) {
                return;
            }
            Map<String, byte[]> reply = request("games/achievement/list", new LinkedHashMap<>());
            int count = 0;
            if (reply != null && reply.containsKey("Ids")) {
                for (String id : new String(reply.get("Ids"), StandardCharsets.UTF_8).split("\n")) {
                    count += id.isEmpty() ? 0 : 1;
                }
            }
            AppActivity.nativeOnOpenAchievement(reply != null, count, 0);
        });
    }

    public static void unlockAchievement(String id) {
        Recorder.record("GameServicesClientHelper.unlockAchievement(" + id + ")");
        run(() -> {
            Map<String, byte[]> fields = new LinkedHashMap<>();
            fields.put("Id", id.getBytes(StandardCharsets.UTF_8));
            request("games/achievement/unlock", fields);
        });
    }

    public static void showSavedGamesUI(String title) {
        Recorder.record("GameServicesClientHelper.showSavedGamesUI(" + title + ")");
        run(() -> {
            if (!has(Fault.NO_REPORT)) {
                AppActivity.nativeOnShowCloudSaveUI(true, 0, 0);
            }
        });
    }

    public static void downloadSavedata(String name) {
        Recorder.record("GameServicesClientHelper.downloadSavedata(" + name + ")");
        run(() -> {
            if (has(Fault.NO_REPORT)) {
                return;
            }
            Map<String, byte[]> fields = new LinkedHashMap<>();
            fields.put("Name", name.getBytes(StandardCharsets.UTF_8));
            Map<String, byte[]> reply = request("games/savedata/read", fields);
            byte[] data = reply == null ? null : reply.get("Data");
            if (data != null && has(Fault.NO_BYTES)) {
                data = new byte[0];
            } else if (data != null && data.length > 0 && has(Fault.SHORT_BYTES)) {
                data = java.util.Arrays.copyOf(data, data.length - 1);
            } else if (data != null && data.length > 0 && has(Fault.DAMAGED_SUMS)) {
                data[data.length / 2] ^= 0x5a;
            }
            AppActivity.nativeOnReadCloudSaveData(data != null, data, name);
            AppActivity.nativeOnFinishCommon();
        });
    }

    public static synchronized void setSaveData(byte[] data) {
        Recorder.record("GameServicesClientHelper.setSaveData(" + data.length + " bytes)");
        pendingData = data.clone();
    }

    public static synchronized void setCoverImageData(byte[] data) {
        Recorder.record("GameServicesClientHelper.setCoverImageData(" + data.length + " bytes)");
        pendingCover = data.clone();
    }

    public static void uploadSavedata(String name, String description) {
        Recorder.record("GameServicesClientHelper.uploadSavedata(" + name + ", " + description + ")");
        byte[] data;
        byte[] cover;
        synchronized (GameServicesClientHelper.class) {
            data = pendingData;
            cover = pendingCover;
            pendingData = new byte[0];
            pendingCover = new byte[0];
        }
        run(() -> {
            if (has(Fault.NO_REPORT)) {
                return;
            }
            boolean ok = false;
            if (!has(Fault.FAILED_WRITE)) {
                Map<String, byte[]> fields = new LinkedHashMap<>();
                fields.put("Name", name.getBytes(StandardCharsets.UTF_8));
                fields.put("Description", description.getBytes(StandardCharsets.UTF_8));
                fields.put("Data", data);
                fields.put("Cover", cover);
                ok = request("games/savedata/write", fields) != null;
            }
            AppActivity.nativeOnWriteCloudSaveData(ok);
            AppActivity.nativeOnFinishCommon();
        });
    }

    // One custom request of the signed-in player, logging in first; null on any failure.
    private static Map<String, byte[]> request(String path, Map<String, byte[]> fields) {
        // Without a service every job fails quietly, as on a phone without the games app.
        synchronized (GameServicesClientHelper.class) {
            if (url.isEmpty()) {
                return null;
            }
        }
        try {
            if (token.isEmpty()) {
                login();
            }
            return post("custom/" + path, fields, true);
        } catch (ConnectException | HttpConnectTimeoutException e) {
            // The service not reached: the game's online client says so, once.
            return null;
        } catch (Exception e) {
            System.err.println("games services: " + path + ": " + (e.getMessage() != null ? e.getMessage() : e));
            return null;
        }
    }

    private static void login() throws Exception {
        if (player.isEmpty()) {
            String uuid = UUID.randomUUID().toString();
            Map<String, byte[]> fields = new LinkedHashMap<>();
            fields.put("UUID", uuid.getBytes(StandardCharsets.UTF_8));
            friendCode = new String(need(post("register", fields, false), "Friend-Code"), StandardCharsets.UTF_8);
            player = uuid;
        }
        Map<String, byte[]> fields = new LinkedHashMap<>();
        fields.put("Friend-Code", friendCode.getBytes(StandardCharsets.UTF_8));
        byte[] nonce = need(post("nonce", fields, false), "Nonce");
        // The player's id never travels after registration: a digest of its digest with the nonce.
        String credential = hex(MessageDigest.getInstance("SHA-256").digest(player.getBytes(StandardCharsets.UTF_8)));
        MessageDigest sha = MessageDigest.getInstance("SHA-256");
        sha.update(nonce);
        sha.update(credential.getBytes(StandardCharsets.UTF_8));
        fields.put("Digest", hex(sha.digest()).getBytes(StandardCharsets.UTF_8));
        token = new String(need(post("login", fields, false), "Token"), StandardCharsets.UTF_8);
    }

    private static byte[] need(Map<String, byte[]> reply, String name) throws IOException {
        byte[] value = reply.get(name);
        if (value == null) {
            throw new IOException("no " + name + " in the reply");
        }
        return value;
    }

    private static String hex(byte[] bytes) {
        return HexFormat.of().formatHex(bytes);
    }

    private static Map<String, byte[]> post(String path, Map<String, byte[]> fields, boolean authorized)
            throws Exception {
        String base;
        HttpClient client;
        synchronized (GameServicesClientHelper.class) {
            if (url.isEmpty()) {
                throw new IOException("no service configured");
            }
            if (http == null) {
                http = HttpClient.newBuilder().sslContext(trusting(certificate))
                        .connectTimeout(Duration.ofSeconds(10)).build();
            }
            base = url;
            client = http;
        }
        HttpRequest.Builder request = HttpRequest.newBuilder(URI.create(base + "/" + path))
                .timeout(Duration.ofSeconds(10))
                .header("Content-Type", "application/octet-stream")
                .header("X-Client-Key", clientKey)
                .header("X-Client-Secret", clientSecret)
                .header("X-Interface-Version", interfaceVersion)
                .POST(HttpRequest.BodyPublishers.ofByteArray(encode(fields)));
        if (authorized) {
            request.header("Authorization", "Bearer " + token);
        }
        HttpResponse<byte[]> response = client.send(request.build(), HttpResponse.BodyHandlers.ofByteArray());
        Map<String, byte[]> reply = decode(response.body());
        if (response.statusCode() != 200) {
            byte[] name = reply.get("Error");
            throw new IOException(name == null ? "HTTP " + response.statusCode()
                                               : new String(name, StandardCharsets.UTF_8));
        }
        return reply;
    }

    // Per field: 32-bit big-endian name length, name, 32-bit value length, value.
    private static byte[] encode(Map<String, byte[]> fields) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        for (Map.Entry<String, byte[]> e : fields.entrySet()) {
            byte[] name = e.getKey().getBytes(StandardCharsets.UTF_8);
            out.writeBytes(ByteBuffer.allocate(4).putInt(name.length).array());
            out.writeBytes(name);
            out.writeBytes(ByteBuffer.allocate(4).putInt(e.getValue().length).array());
            out.writeBytes(e.getValue());
        }
        return out.toByteArray();
    }

    private static Map<String, byte[]> decode(byte[] body) throws IOException {
        ByteBuffer in = ByteBuffer.wrap(body);
        Map<String, byte[]> fields = new LinkedHashMap<>();
        while (in.hasRemaining()) {
            String name = new String(chunk(in), StandardCharsets.UTF_8);
            fields.put(name, chunk(in));
            if (fields.size() > 1024) {
                throw new IOException("more than 1024 fields in the reply");
            }
        }
        return fields;
    }

    private static byte[] chunk(ByteBuffer in) throws IOException {
        if (in.remaining() < 4) {
            throw new IOException("cut length in the reply");
        }
        int n = in.getInt();
        if (n < 0 || n > in.remaining()) {
            throw new IOException("length past the end of the reply");
        }
        byte[] out = new byte[n];
        in.get(out);
        return out;
    }

    private static SSLContext trusting(String pem) throws Exception {
        if (pem == null || pem.isEmpty()) {
            return SSLContext.getDefault();
        }
        KeyStore store = KeyStore.getInstance(KeyStore.getDefaultType());
        store.load(null, null);
        try (InputStream in = Files.newInputStream(Path.of(pem))) {
            int i = 0;
            for (Certificate c : CertificateFactory.getInstance("X.509").generateCertificates(in)) {
                store.setCertificateEntry("service" + i++, c);
            }
        }
        TrustManagerFactory trust = TrustManagerFactory.getInstance(TrustManagerFactory.getDefaultAlgorithm());
        trust.init(store);
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(null, trust.getTrustManagers(), null);
        return context;
    }
}
