package com.harlo_vinte.qen.firebase;

import com.harlo_vinte.qen.StoreAccess;
import java.nio.charset.StandardCharsets;
import java.util.ArrayDeque;
import java.util.Map;
import standin.Recorder;

/**
 * The document store of one online battle: the listener for a matching request's result and
 * the queue of texts sent to this player (the constructor's friend code), on the service
 * through the client that logged in last. As a listener's local copy, the texts are read from
 * the service by a thread of the store's own and the game's calls only look at what that
 * thread read: a frame never waits for the network. The thread reads every READ_MILLIS while
 * the game waits for a match or a text came lately, every QUIET_READ_MILLIS once none came for
 * QUIET_AFTER_MILLIS (a battle's texts come around each exchange, and an empty read costs a
 * whole request here and at the service), and not at all when the game stopped asking; a
 * listener's answer only while the game asks for it. A read that loses its answer on the way
 * gives nothing new rather than failing: the battle's own polls of matching and message ids
 * make up for what the lost answer held. An error answer (maintenance, a listener that is not
 * this player's, a client not logged in) sets the error flag the same way: the battle's own
 * requests then meet and show the service's state, and no store call stops the game.
 */
public final class Firestore {
    private static final long READ_MILLIS = 100;
    private static final long QUIET_READ_MILLIS = 300;
    private static final long QUIET_AFTER_MILLIS = 300;
    // Nobody asked for this long: the reader rests until the next call.
    private static final long IDLE_MILLIS = 2000;
    // The native side keeps one store at a time: a newer one ends the reader of the one before.
    private static volatile long newest = 0;

    private final String friendCode;
    private final Object lock = new Object();
    private final ArrayDeque<String> received = new ArrayDeque<>();
    private String key = "";
    private String matchingInfo = "";
    private volatile boolean error = false;
    private long lastAsked = 0;
    private long matchAsked = 0;
    private final long generation;

    public Firestore(String friendCode) {
        Recorder.record("Firestore.<init>(" + (friendCode.isEmpty() ? "" : friendCode.length() + " chars") + ")");
        this.friendCode = friendCode;
        synchronized (Firestore.class) {
            generation = ++newest;
        }
        Thread reader = new Thread(this::readLoop, "document store");
        reader.setDaemon(true);
        reader.start();
    }

    public void addMatchingListener(String key) throws Exception {
        // The request id is what a listener needs: the record keeps its length.
        Recorder.record("Firestore.addMatchingListener(" + key.length() + " chars)");
        synchronized (lock) {
            this.key = key;
            matchingInfo = "";
            matchAsked = System.currentTimeMillis();
        }
        call("listen", "Key", key);
        asked();
    }

    public String getMatchingInfo() throws Exception {
        Recorder.record("Firestore.getMatchingInfo()");
        synchronized (lock) {
            asked();
            matchAsked = lastAsked;
            return key.isEmpty() ? "" : matchingInfo;
        }
    }

    public String popReceiveData() throws Exception {
        Recorder.record("Firestore.popReceiveData()");
        synchronized (lock) {
            asked();
            String text = received.poll();
            return text != null ? text : "";
        }
    }

    public boolean isError() {
        Recorder.record("Firestore.isError()");
        return error;
    }

    private void asked() {
        synchronized (lock) {
            lastAsked = System.currentTimeMillis();
            lock.notifyAll();
        }
    }

    private void readLoop() {
        long lastHeard = System.currentTimeMillis();
        while (generation == newest) {
            boolean quick;
            String matchingKey;
            try {
                synchronized (lock) {
                    while (System.currentTimeMillis() - lastAsked > IDLE_MILLIS) {
                        lock.wait(IDLE_MILLIS);
                        if (generation != newest) {
                            return;
                        }
                    }
                    // A listener whose answer nobody asks for any more (the players met another
                    // way, or the search ended) is not read: the game asks every frame it waits.
                    boolean wanted = System.currentTimeMillis() - matchAsked <= IDLE_MILLIS;
                    matchingKey = key.isEmpty() || !matchingInfo.isEmpty() || !wanted ? "" : key;
                }
                quick = !matchingKey.isEmpty();
                if (!matchingKey.isEmpty()) {
                    String info = call("matching", "Key", matchingKey);
                    synchronized (lock) {
                        if (matchingKey.equals(key) && !info.isEmpty()) {
                            matchingInfo = info;
                        }
                    }
                }
                // Every text waiting, then a rest.
                for (String text = call("pop", "Friend-Code", friendCode); !text.isEmpty();
                     text = call("pop", "Friend-Code", friendCode)) {
                    synchronized (lock) {
                        received.add(text);
                    }
                    lastHeard = System.currentTimeMillis();
                }
                quick = quick || System.currentTimeMillis() - lastHeard < QUIET_AFTER_MILLIS;
            } catch (InterruptedException e) {
                return;
            }
            try {
                Thread.sleep(quick ? READ_MILLIS : QUIET_READ_MILLIS);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    private String call(String what, String name, String value) {
        try {
            Map<String, byte[]> reply = StoreAccess.request(what, name, value);
            byte[] text = reply.get("Text");
            return text == null ? "" : new String(text, StandardCharsets.UTF_8);
        } catch (Exception e) {
            error = true;
            return "";
        }
    }
}
