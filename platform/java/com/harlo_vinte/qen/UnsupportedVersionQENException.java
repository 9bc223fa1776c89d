package com.harlo_vinte.qen;

/** The service answered "UNSUPPORTED_VERSION". */
public class UnsupportedVersionQENException extends QENException {
    private static final long serialVersionUID = 1L;

    public UnsupportedVersionQENException(String message) {
        super(message);
    }
}
