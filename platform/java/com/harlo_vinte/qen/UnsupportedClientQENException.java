package com.harlo_vinte.qen;

/** The service answered "UNSUPPORTED_CLIENT". */
public class UnsupportedClientQENException extends QENException {
    private static final long serialVersionUID = 1L;

    public UnsupportedClientQENException(String message) {
        super(message);
    }
}
