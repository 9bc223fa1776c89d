package com.harlo_vinte.qen;

import java.io.ByteArrayOutputStream;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * The service's body form: named fields, each a 32-bit big-endian name length, the name in
 * UTF-8, a 32-bit value length and the value's bytes.
 */
final class Fields {
    /** More fields than any request of the service carries. */
    static final int MAX_FIELDS = 1024;

    private Fields() {}

    static byte[] encode(Map<String, byte[]> fields) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        for (Map.Entry<String, byte[]> e : fields.entrySet()) {
            byte[] name = e.getKey().getBytes(StandardCharsets.UTF_8);
            byte[] value = e.getValue();
            out.writeBytes(ByteBuffer.allocate(4).putInt(name.length).array());
            out.writeBytes(name);
            out.writeBytes(ByteBuffer.allocate(4).putInt(value.length).array());
            out.writeBytes(value);
        }
        return out.toByteArray();
    }

    /** The fields of a body; a length past the end or too many fields is damaged data. */
    static Map<String, byte[]> decode(byte[] body) throws QENException {
        Map<String, byte[]> fields = new LinkedHashMap<>();
        ByteBuffer in = ByteBuffer.wrap(body);
        while (in.hasRemaining()) {
            if (fields.size() >= MAX_FIELDS) {
                throw new QENException("INVALID_RESPONSE (more than " + MAX_FIELDS + " fields)");
            }
            byte[] name = chunk(in);
            byte[] value = chunk(in);
            fields.put(new String(name, StandardCharsets.UTF_8), value);
        }
        return fields;
    }

    private static byte[] chunk(ByteBuffer in) throws QENException {
        if (in.remaining() < 4) {
            throw new QENException("INVALID_RESPONSE (cut length at byte " + in.position() + ")");
        }
        int length = in.getInt();
        if (length < 0 || length > in.remaining()) {
            throw new QENException("INVALID_RESPONSE (length " + length + " past the end at byte " + in.position() + ")");
        }
        byte[] bytes = new byte[length];
        in.get(bytes);
        return bytes;
    }

    static Map<String, byte[]> of(String... namesAndTexts) {
        Map<String, byte[]> fields = new LinkedHashMap<>();
        for (int i = 0; i + 1 < namesAndTexts.length; i += 2) {
            fields.put(namesAndTexts[i], namesAndTexts[i + 1].getBytes(StandardCharsets.UTF_8));
        }
        return fields;
    }
}
