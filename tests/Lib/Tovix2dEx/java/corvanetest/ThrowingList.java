package corvanetest;

import java.util.ArrayList;

/** A call list that refuses every entry, so that a stand-in recording its calls throws. */
public final class ThrowingList extends ArrayList<String> {
    private static final long serialVersionUID = 1L;

    @Override
    public boolean add(String call) {
        throw new IllegalStateException("refused: " + call);
    }
}
