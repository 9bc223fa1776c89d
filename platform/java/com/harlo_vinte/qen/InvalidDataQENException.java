package com.harlo_vinte.qen;

/** The service answered "INVALID_DATA". */
public class InvalidDataQENException extends QENException {
    private static final long serialVersionUID = 1L;

    public InvalidDataQENException(String message) {
        super(message);
    }
}
