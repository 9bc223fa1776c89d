package com.harlo_vinte.qen.firebase;

import com.harlo_vinte.qen.StoreAccess;
import java.nio.charset.StandardCharsets;
import java.util.Map;
import standin.Recorder;

/**
 * The document store of one online battle: the listener for a matching request's result and
 * the queue of texts sent to this player (the constructor's friend code), on the service
 * through the client that logged in last. Like a listener's local copy, a read that loses its
 * answer on the way gives nothing new rather than failing: the battle's own polls of matching
 * and message ids make up for what the lost answer held. An error answer (maintenance, a
 * listener that is not this player's, a client not logged in) sets the error flag the same
 * way: the battle's own requests then meet and show the service's state, and no store call
 * stops the game.
 */
public final class Firestore {
    private final String friendCode;
    private String key = "";
    private boolean error = false;

    public Firestore(String friendCode) {
        Recorder.record("Firestore.<init>(" + (friendCode.isEmpty() ? "" : friendCode.length() + " chars") + ")");
        this.friendCode = friendCode;
    }

    public void addMatchingListener(String key) throws Exception {
        // The request id is what a listener needs: the record keeps its length.
        Recorder.record("Firestore.addMatchingListener(" + key.length() + " chars)");
        this.key = key;
        call("listen", "Key", key);
    }

    public String getMatchingInfo() throws Exception {
        Recorder.record("Firestore.getMatchingInfo()");
        if (key.isEmpty()) {
            return "";
        }
        return call("matching", "Key", key);
    }

    public String popReceiveData() throws Exception {
        Recorder.record("Firestore.popReceiveData()");
        return call("pop", "Friend-Code", friendCode);
    }

    public boolean isError() {
        Recorder.record("Firestore.isError()");
        return error;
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
