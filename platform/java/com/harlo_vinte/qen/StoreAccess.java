package com.harlo_vinte.qen;

import java.util.Map;

/** The document store's way to the service: through the client that was made last. */
public final class StoreAccess {
    private StoreAccess() {}

    public static Map<String, byte[]> request(String what, String name, String value) throws Exception {
        QEN qen = QEN.current();
        if (qen == null) {
            throw new QENException("NOT_LOGGED_IN (document store)");
        }
        return qen.storeRequest(what, Fields.of(name, value));
    }
}
