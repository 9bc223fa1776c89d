package com.harlo_vinte.qen;

/** The service answered "OTHER_CLIENT". */
public class OtherClientQENException extends QENException {
    private static final long serialVersionUID = 1L;

    public OtherClientQENException(String message) {
        super(message);
    }
}
